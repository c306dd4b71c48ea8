// tovixlanch --bind-desktop-keys and --unbind-desktop-keys, the real
// program against the desktops' real settings: GNOME's and Cinnamon's
// schemas (gnome-settings-daemon-common, cinnamon-desktop-data) through
// GSettings' key-file backend, and Xfce's xfconfd on a private session bus;
// the lines printed for other desktops; the keys an input method switches
// with, or the desktop holds, refused with the reason. Everything is read
// back with the desktops' own tools (gsettings, xfconf-query).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "PrivateSessionBus.h"
#include "ProgramStore.h"

namespace tovix {
namespace {

// The schema whose key custom-keybindings lists the paths of the custom shortcuts. It has a fixed
// path, so gsettings needs only its name.
const QString kMediaKeys = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys");
// The schema of a single shortcut has no fixed path. gsettings takes it as SCHEMA:PATH, hence the
// colon at the end, to which a test appends the entry's path.
const QString kGnomeEntry =
    QStringLiteral("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:");
// Paths in GSettings begin and end with a slash, so an entry is this base plus its name and a
// slash, such as 'custom0/'.
const QString kGnomeBase =
    QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/");

struct Ran {
    // Stays -1 when the program did not start, did not finish in time or crashed, so a check for 0
    // or 1 fails in all three cases.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program to its end with the given variables laid over the test process's own environment.
// Whatever the test process has set and the list does not name is passed on too.
Ran RunProgram(const QString& program, const QStringList& arguments,
               const QList<std::pair<QString, QString>>& variables) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A later pair replaces an earlier one of the same name. The Xfce test counts on this when it
    // appends a bus address after the disabled one from SetUp.
    for (const auto& [name, value] : variables) {
        environment.insert(name, value);
    }
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Ran ran;
    // The wait fails if the program cannot be started or takes longer than a minute. The exit
    // status is asked as well because an exit code means nothing after a crash.
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit) {
        ran.exitCode = process.exitCode();
    }
    ran.out = QString::fromUtf8(process.readAllStandardOutput());
    ran.err = QString::fromUtf8(process.readAllStandardError());
    return ran;
}

// The program as the bind writes it: the real path of the build's program.
QString ProgramPath() {
    // Symbolic links are resolved, as the shortcuts are expected to hold the real path; a file
    // that does not exist would give an empty string.
    return QFileInfo(QStringLiteral(TOVIX_PROGRAM)).canonicalFilePath();
}

// Runs the built program and the desktops' tools in one shared environment, so that what the
// program writes is what the tools read back. A test names its desktop first, then prepares
// settings, binds or unbinds, and compares.
struct DesktopKeysProgram : ::testing::Test {
    // Handed to RunProgram in this order, so a pair appended by a test wins over one from SetUp.
    QList<std::pair<QString, QString>> environment;

    void SetUp() override {
        // Each case starts from settings nobody has touched.
        const QDir config(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        // glib-2.0 holds the GSettings key file, fcitx5 the input method's configuration, and
        // xfce4 goes for the Xfce test. They are removed from the config location of the test
        // process itself, so that has to be a folder set aside for the tests.
        for (const char* folder : {"glib-2.0", "fcitx5", "xfce4"}) {
            QDir(config.filePath(QLatin1String(folder))).removeRecursively();
        }
        SeedStore("[Password]\nVersion=1.10\n");
        // No session bus: GSettings' key file needs none.
        environment = {{QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile")},
                       {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:")}};
    }
    // Appends rather than replaces, which lets the last test take the desktop away again with
    // removeLast.
    void desktop(const char* name) {
        environment.append({QStringLiteral("XDG_CURRENT_DESKTOP"), QLatin1String(name)});
    }
    Ran program(const char* option) {
        return RunProgram(QStringLiteral(TOVIX_PROGRAM), {QLatin1String(option)}, environment);
    }
    // Fails the test but still returns when gsettings reports an error, since a fatal check cannot
    // be used in a function that returns a value. The output is in GVariant's text form without
    // the final newline: a string keeps its quotes, as in 'xterm'.
    QString gsettings(const QStringList& arguments) {
        const Ran ran = RunProgram(QStringLiteral("gsettings"), arguments, environment);
        EXPECT_EQ(ran.exitCode, 0) << ran.err.toStdString();
        return ran.out.trimmed();
    }
    QString get(const QString& schema, const char* key) {
        return gsettings({QStringLiteral("get"), schema, QLatin1String(key)});
    }
    // The value is given as text for gsettings to parse. A plain string needs no quotes here,
    // though get returns it with them.
    void set(const QString& schema, const char* key, const QString& value) {
        gsettings({QStringLiteral("set"), schema, QLatin1String(key), value});
    }
    // A file that is not there reads as empty, so an empty result also stands for settings nobody
    // has written.
    static QByteArray keyFile() {
        QFile file(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                       .filePath(QStringLiteral("glib-2.0/settings/keyfile")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The checks inside leave only this function when they fail, so the test calling it goes on.
    // The file is flushed and closed on return, before the program is run.
    static void writeFcitx5Config(const QByteArray& text) {
        const QString folder =
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                .filePath(QStringLiteral("fcitx5"));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(QDir(folder).filePath(QStringLiteral("config")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

// Follows one full round: a shortcut of the user's, a bind, a second bind that must change
// nothing, an unbind, and an unbind with nothing left to do.
TEST_F(DesktopKeysProgram, GnomeGetsTheThreeEntriesOnceAndTheUnbindLeavesTheListAsItWas) {
    desktop("GNOME");
    // The user's own shortcut, before the launcher's.
    const QString custom0 = kGnomeBase + QStringLiteral("custom0/");
    set(kGnomeEntry + custom0, "name", QStringLiteral("Terminal"));
    set(kGnomeEntry + custom0, "command", QStringLiteral("xterm"));
    set(kGnomeEntry + custom0, "binding", QStringLiteral("<Primary><Alt>t"));
    set(kMediaKeys, "custom-keybindings", QStringLiteral("['") + custom0 + QStringLiteral("']"));
    // Kept as gsettings prints it, so the comparison after the unbind is between two texts spelled
    // the same way.
    const QString listBefore = get(kMediaKeys, "custom-keybindings");

    const Ran bound = program("--bind-desktop-keys");
    ASSERT_EQ(bound.exitCode, 0) << bound.out.toStdString() << bound.err.toStdString();
    // A refused key would be reported here, so an empty error output means that all three were
    // free.
    EXPECT_EQ(bound.err, QString());
    struct Entry {
        const char* id;
        const char* option;
        const char* binding;
        const char* name;
    };
    // The store seeded in SetUp names no hot keys, so these are the keys bound by default. The
    // inner quotes belong to the values, as gsettings prints strings with them.
    const Entry entries[] = {
        {"show-hide", "--show-hide", "'<Primary><Alt>a'",
         "'tovixLanch: メインWindowの表示・非表示'"},
        {"switch-type", "--switch-type", "'<Primary><Alt>b'",
         "'tovixLanch: Windowのモード切り替え'"},
        {"command-input", "--command-input", "'<Primary><Alt>c'",
         "'tovixLanch: コマンド入力Windowの表示・非表示'"},
    };
    // Grows into the expected list, the user's entry first and the closing bracket left off until
    // the comparison. Each round adds a comma and a quoted path, so the order of the entries above
    // is the order required in the setting.
    QString list = QStringLiteral("['") + custom0 + u'\'';
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.id);
        const QString path =
            kGnomeBase + QStringLiteral("tovixlanch-") + QLatin1String(entry.id) + u'/';
        list += QStringLiteral(", '") + path + u'\'';
        EXPECT_EQ(get(kGnomeEntry + path, "command"),
                  u'\'' + ProgramPath() + u' ' + QLatin1String(entry.option) + u'\'');
        EXPECT_EQ(get(kGnomeEntry + path, "binding"), QString::fromUtf8(entry.binding));
        EXPECT_EQ(get(kGnomeEntry + path, "name"), QString::fromUtf8(entry.name));
        EXPECT_TRUE(bound.out.contains(QStringLiteral(" runs ") + ProgramPath() + u' ' +
                                       QLatin1String(entry.option)))
            << bound.out.toStdString();
    }
    // Comparing the whole text shows at once that the user's entry kept its place and that none
    // was added twice.
    EXPECT_EQ(get(kMediaKeys, "custom-keybindings"), list + u']');

    // A second bind adds nothing and writes nothing.
    const QByteArray afterFirst = keyFile();
    const Ran again = program("--bind-desktop-keys");
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(again.out.count(QStringLiteral(" already runs ")), 3) << again.out.toStdString();
    // The bytes of the key file are compared, which would also catch values the messages and the
    // list do not show.
    EXPECT_EQ(keyFile(), afterFirst);

    const Ran unbound = program("--unbind-desktop-keys");
    ASSERT_EQ(unbound.exitCode, 0) << unbound.err.toStdString();
    EXPECT_EQ(get(kMediaKeys, "custom-keybindings"), listBefore);
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.id);
        const QString path =
            kGnomeBase + QStringLiteral("tovixlanch-") + QLatin1String(entry.id) + u'/';
        // Taking an entry off the list does not clear its own keys, and gsettings can still read
        // them by path. The empty string shows that the command went too.
        EXPECT_EQ(get(kGnomeEntry + path, "command"), QStringLiteral("''"));
    }
    // The user's shortcut is untouched.
    EXPECT_EQ(get(kGnomeEntry + custom0, "command"), QStringLiteral("'xterm'"));
    // Unbinding twice is not an error: the program says there was nothing to remove and still
    // exits with 0.
    const Ran nothing = program("--unbind-desktop-keys");
    EXPECT_EQ(nothing.exitCode, 0);
    EXPECT_TRUE(nothing.out.contains(QStringLiteral("no shortcut of tovixLanch to remove")));
}

// An unset list and one set to empty read the same through gsettings, so the key file has to be
// looked at as well.
TEST_F(DesktopKeysProgram, AListThatWasNeverSetIsLeftUnsetByTheUnbind) {
    desktop("GNOME");
    ASSERT_EQ(program("--bind-desktop-keys").exitCode, 0);
    ASSERT_EQ(program("--unbind-desktop-keys").exitCode, 0);
    // An empty list has no element to tell its type, so GVariant's text form puts @as, an array of
    // strings, before it.
    EXPECT_EQ(get(kMediaKeys, "custom-keybindings"), QStringLiteral("@as []"));
    EXPECT_FALSE(keyFile().contains("custom-keybindings=")) << keyFile().toStdString();
}

// The record of a portal bind is a file beside the store. An empty one is enough, so the program
// goes by its presence and not its contents, and the unbind has to remove it although the desktop
// is GNOME and the session bus address is disabled.
TEST_F(DesktopKeysProgram, AnUnbindElsewhereAlsoUndoesABindThroughThePortal) {
    desktop("GNOME");
    const QString marker = QFileInfo(StorePath()).dir().filePath(QStringLiteral("PortalShortcuts"));
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const Ran unbound = program("--unbind-desktop-keys");
    EXPECT_EQ(unbound.exitCode, 0) << unbound.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_TRUE(unbound.out.contains(
        QStringLiteral("no longer bound through the desktop's GlobalShortcuts portal")))
        << unbound.out.toStdString();
}

TEST_F(DesktopKeysProgram, AKeyTheDesktopOrTheInputMethodHoldsIsRefusedWithItsOwner) {
    desktop("GNOME");
    // show/hide on CTRL+ALT+←, which GNOME's window manager holds by
    // default; fcitx5 switches with CTRL+ALT+B.
    SeedStore("[Password]\nVersion=1.10\n[HOTKEY]\nHOTKEY_VIEWMODE=37\nUSE_HOTKEY_COMMANDVIEW=1\n");
    // Only the second trigger key collides with a launcher key; Control+space stands in front of
    // it to show that the whole list is read, not just its first entry.
    writeFcitx5Config("[Hotkey/TriggerKeys]\n0=Control+space\n1=Control+Alt+b\n");
    const Ran bound = program("--bind-desktop-keys");
    // One refused key is enough for exit code 1, even though the third shortcut is bound.
    EXPECT_EQ(bound.exitCode, 1);
    EXPECT_TRUE(bound.err.contains(QStringLiteral(
        "tovixlanch: not bound: --show-hide (show or hide the main window): CTRL+ALT+← is taken "
        "by GNOME's 'switch-to-workspace-left' (org.gnome.desktop.wm.keybindings); choose another "
        "key on the ホットキー page of 環境設定 and bind again\n")))
        << bound.err.toStdString();
    // The message names the file the trigger key came from, so the expected text needs the same
    // path.
    const QString fcitx5 =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("fcitx5/config"));
    EXPECT_TRUE(bound.err.contains(
        QStringLiteral(
            "tovixlanch: not bound: --switch-type (switch the window type): CTRL+ALT+B is fcitx5's "
            "trigger key Control+Alt+b (TriggerKeys in ") +
        fcitx5 + u')'))
        << bound.err.toStdString();
    // The third is bound, and its hot key's double told.
    EXPECT_TRUE(bound.out.contains(QStringLiteral("GNOME: CTRL+ALT+C runs ")))
        << bound.out.toStdString();
    EXPECT_TRUE(bound.out.contains(
        QStringLiteral("note: the launcher's own hot key CTRL+ALT+C is switched on too")))
        << bound.out.toStdString();
    // The refused keys leave no entry in the list, not even one without a binding.
    EXPECT_EQ(get(kMediaKeys, "custom-keybindings"),
              QStringLiteral("['") + kGnomeBase + QStringLiteral("tovixlanch-command-input/']"));
}

// Cinnamon differs from GNOME in two ways that the program must keep apart: its list holds the
// entries' names instead of their paths, and a binding is a list of strings instead of one string.
TEST_F(DesktopKeysProgram, CinnamonListsItsEntriesByNameWithBindingLists) {
    desktop("X-Cinnamon");
    const QString list = QStringLiteral("org.cinnamon.desktop.keybindings");
    const QString entry = QStringLiteral(
        "org.cinnamon.desktop.keybindings.custom-keybinding:/org/cinnamon/desktop/keybindings/"
        "custom-keybindings/tovixlanch-switch-type/");
    set(list, "custom-list", QStringLiteral("['custom0']"));
    ASSERT_EQ(program("--bind-desktop-keys").exitCode, 0);
    // The user's custom0 stays first and the three names follow in the fixed order.
    EXPECT_EQ(get(list, "custom-list"),
              QStringLiteral("['custom0', 'tovixlanch-show-hide', 'tovixlanch-switch-type', "
                             "'tovixlanch-command-input']"));
    EXPECT_EQ(get(entry, "binding"), QStringLiteral("['<Primary><Alt>b']"));
    EXPECT_EQ(get(entry, "command"), u'\'' + ProgramPath() + QStringLiteral(" --switch-type'"));
    ASSERT_EQ(program("--unbind-desktop-keys").exitCode, 0);
    EXPECT_EQ(get(list, "custom-list"), QStringLiteral("['custom0']"));
}

// Xfce's settings are reached over D-Bus, so this test needs a bus, which SetUp had switched off.
// The bus object lives to the end of the test because each query and each run of the program uses
// it.
TEST_F(DesktopKeysProgram, XfceGetsTheThreeCommandsThroughXfconfd) {
    test::PrivateSessionBus bus;
    ASSERT_TRUE(bus.started());
    // Comes after the disabled address in the list and therefore replaces it.
    environment.append({QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address()});
    desktop("XFCE");
    const QString channel = QStringLiteral("xfce4-keyboard-shortcuts");
    // Uses the fixture's environment, so xfconf-query talks to the same private bus as the
    // program.
    const auto query = [&](const QStringList& arguments) {
        return RunProgram(QStringLiteral("xfconf-query"),
                          QStringList{QStringLiteral("-c"), channel} + arguments, environment);
    };
    // The user's own command, with Xfce's set already their own.
    ASSERT_EQ(query({QStringLiteral("-n"), QStringLiteral("-p"),
                     QStringLiteral("/commands/custom/<Primary><Alt>t"), QStringLiteral("-t"),
                     QStringLiteral("string"), QStringLiteral("-s"), QStringLiteral("xterm")})
                  .exitCode,
              0);
    ASSERT_EQ(query({QStringLiteral("-n"), QStringLiteral("-p"),
                     QStringLiteral("/commands/custom/override"), QStringLiteral("-t"),
                     QStringLiteral("bool"), QStringLiteral("-s"), QStringLiteral("true")})
                  .exitCode,
              0);
    // Lists each property with its value, so the comparison at the end covers the user's command
    // and the override flag as well as anything the bind might leave behind.
    const QString before = query({QStringLiteral("-l"), QStringLiteral("-v")}).out;

    const Ran bound = program("--bind-desktop-keys");
    ASSERT_EQ(bound.exitCode, 0) << bound.out.toStdString() << bound.err.toStdString();
    // The property name is the key itself and its value the command line, so each key is looked up
    // directly, without a list of entries in between.
    for (const auto& [key, option] :
         {std::pair{"a", "--show-hide"}, std::pair{"b", "--switch-type"},
          std::pair{"c", "--command-input"}}) {
        SCOPED_TRACE(option);
        const Ran read =
            query({QStringLiteral("-p"),
                   QStringLiteral("/commands/custom/<Primary><Alt>") + QLatin1String(key)});
        EXPECT_EQ(read.out.trimmed(), ProgramPath() + u' ' + QLatin1String(option))
            << read.err.toStdString();
    }
    const Ran again = program("--bind-desktop-keys");
    EXPECT_EQ(again.out.count(QStringLiteral(" already runs ")), 3) << again.out.toStdString();

    ASSERT_EQ(program("--unbind-desktop-keys").exitCode, 0);
    EXPECT_EQ(query({QStringLiteral("-l"), QStringLiteral("-v")}).out, before);
}

// For a desktop the program does not write to, it prints lines to be pasted into a configuration.
// They use that desktop's key names, Mod1 being Alt in sway, and the program's full path.
TEST_F(DesktopKeysProgram, OtherDesktopsGetTheLinesWithTheAbsolutePathAndNoRefusedKey) {
    desktop("sway");
    writeFcitx5Config("[Hotkey/TriggerKeys]\n0=Control+Alt+c\n");
    const Ran printed = program("--bind-desktop-keys");
    EXPECT_EQ(printed.exitCode, 1);
    EXPECT_TRUE(printed.out.contains(QStringLiteral("bindsym Ctrl+Mod1+a exec ") + ProgramPath() +
                                     QStringLiteral(" --show-hide\n")))
        << printed.out.toStdString();
    EXPECT_TRUE(printed.out.contains(QStringLiteral("bindsym Ctrl+Mod1+b exec ") + ProgramPath() +
                                     QStringLiteral(" --switch-type\n")));
    // A refused key is left out of the printed lines altogether, so that pasting them cannot take
    // the input method's key; it appears only among the errors.
    EXPECT_FALSE(printed.out.contains(QStringLiteral("--command-input")));
    EXPECT_TRUE(printed.err.contains(QStringLiteral(
        "not bound: --command-input (open or close the command input window): CTRL+ALT+C is "
        "fcitx5's trigger key Control+Alt+c")))
        << printed.err.toStdString();

    // Nothing known: every kind of line, and nothing changed.
    environment.removeLast();
    // The pair just removed is the desktop's name, the last one appended. The program still
    // inherits the test process's environment, so XDG_CURRENT_DESKTOP must not be set there
    // either.
    const Ran unknown = program("--bind-desktop-keys");
    EXPECT_TRUE(unknown.out.contains(QStringLiteral("XDG_CURRENT_DESKTOP is not set")));
    // The same key in another notation: C-A-a is CTRL+ALT+A.
    EXPECT_TRUE(unknown.out.contains(QStringLiteral("<keybind key=\"C-A-a\">")));
    EXPECT_TRUE(unknown.out.contains(QStringLiteral("# i3: ~/.config/i3/config")));
    // Neither of the two runs may have written GSettings, and a key file that was never created
    // reads as empty.
    EXPECT_TRUE(keyFile().isEmpty());
}

}  // namespace
}  // namespace tovix
