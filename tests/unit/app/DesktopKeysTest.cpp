// The rules behind --bind-desktop-keys, each a table: the keys and their
// texts for every desktop, the input methods' switch keys, what a bind
// decides per request, the desktop families, the shell quoting, the lines
// for other desktops, the command line's new options, and the toolkit
// platform in a Wayland session.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/DesktopKeys.h"
#include "app/WaylandSession.h"
#include "platform/linux/InputMethodSwitchKeys.h"
#include "platform/linux/KeyChord.h"
#include "platform/linux/ShellCommandLine.h"

namespace tovix {
namespace {

// Checks how key chords are read, compared and written, which ones collide with an input method,
// what a bind plans, and how command lines and session facts are judged. KeyChord is the value
// that joins the parts: codes and desktop texts become chords, conflicts and plans are decided on
// chords, and chords are written out again in each desktop's syntax. Configuration texts, held
// shortcuts and session facts are handed in as plain values, so a row can describe a desktop that
// is not running. Own, Others and kCommands build the shortcuts a desktop is said to hold, and the
// same kCommands go to the planner. SCOPED_TRACE puts the row's name or input into a failure
// message.
constexpr unsigned kCtrlAlt = KeyChord::kControl | KeyChord::kAlt;

// Takes the key name exactly as given, without changing its letter case, so a row can tell "t"
// from "T". Modifiers are KeyChord bits joined with |, and 0 means a lone key.
KeyChord Chord(unsigned modifiers, const char* key) {
    return KeyChord{modifiers, QString::fromUtf8(key)};
}

// One code is turned into a chord once, and that chord is then written in every syntax. A change
// to HotKeyChord therefore shows in all columns of a row, a change to a single writer in one
// column only.
TEST(DesktopKeyChords, EachKeyOfTheHotKeyListHasItsTextForEveryDesktop) {
    struct Case {
        int code;
        const char* accelerator;
        const char* portal;
        const char* sway;
        const char* openbox;
        // The form shown to people: letters are upper case, arrows are signs, and a keypad key
        // carries "(num)". Without that mark, codes 53 and 101 would both read CTRL+ALT+5.
        const char* user;
        // Qt's key value with the modifier bits joined in. Ctrl 0x04000000 and Alt 0x08000000 make
        // 0x0C000000, and A is 0x41, which gives 0x0C000041. The keypad bit 0x20000000 turns the 5
        // of code 101 into 0x2C000035, and Left, 0x01000012 in Qt, becomes 0x0D000012.
        int qt;
    };
    const Case cases[] = {
        {65, "<Primary><Alt>a", "CTRL+ALT+a", "Ctrl+Mod1+a", "C-A-a", "CTRL+ALT+A", 0x0C000041},
        {90, "<Primary><Alt>z", "CTRL+ALT+z", "Ctrl+Mod1+z", "C-A-z", "CTRL+ALT+Z", 0x0C00005A},
        {53, "<Primary><Alt>5", "CTRL+ALT+5", "Ctrl+Mod1+5", "C-A-5", "CTRL+ALT+5", 0x0C000035},
        {101, "<Primary><Alt>KP_5", "CTRL+ALT+KP_5", "Ctrl+Mod1+KP_5", "C-A-KP_5",
         "CTRL+ALT+5 (num)", 0x2C000035},
        {37, "<Primary><Alt>Left", "CTRL+ALT+Left", "Ctrl+Mod1+Left", "C-A-Left", "CTRL+ALT+←",
         0x0D000012},
        {38, "<Primary><Alt>Up", "CTRL+ALT+Up", "Ctrl+Mod1+Up", "C-A-Up", "CTRL+ALT+↑", 0x0D000013},
        {39, "<Primary><Alt>Right", "CTRL+ALT+Right", "Ctrl+Mod1+Right", "C-A-Right", "CTRL+ALT+→",
         0x0D000014},
        {40, "<Primary><Alt>Down", "CTRL+ALT+Down", "Ctrl+Mod1+Down", "C-A-Down", "CTRL+ALT+↓",
         0x0D000015},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::optional<KeyChord> chord = HotKeyChord(c.code);
        // Leaves the test here when the code gives no chord, because the lines below dereference
        // the optional.
        ASSERT_TRUE(chord);
        EXPECT_EQ(AcceleratorText(*chord), QString::fromUtf8(c.accelerator));
        EXPECT_EQ(PortalTriggerText(*chord), QString::fromUtf8(c.portal));
        EXPECT_EQ(SwayChordText(*chord), QString::fromUtf8(c.sway));
        EXPECT_EQ(OpenboxChordText(*chord), QString::fromUtf8(c.openbox));
        EXPECT_EQ(ChordUserText(*chord), QString::fromUtf8(c.user));
        EXPECT_EQ(QtKeyCode(*chord), c.qt);
        // What the desktop writes reads back as the same key.
        EXPECT_EQ(ParseAccelerator(AcceleratorText(*chord)), chord);
    }
    // Mostly the edges of the accepted ranges: 36 and 41 lie just outside the arrows 37 to 40, 64
    // and 91 just outside the letters 65 to 90. Such a code must give no chord at all, not a
    // nearby key.
    for (int code : {0, 36, 41, 64, 91, 106, 112}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(HotKeyChord(code));
    }
}

// Both parsers keep the key name as written and map the modifier names to bits without regard to
// their letter case in the accelerator form: "<ctrl><MOD1>KP_0" gives Ctrl and Alt with KP_0.
TEST(DesktopKeyChords, TheDesktopsAndInputMethodsWaysOfWritingAKeyAreRead) {
    struct Case {
        const char* name;
        const char* text;
        bool plus;  // fcitx5's form, else a GTK accelerator
        // Holds nullopt where the whole text must be rejected. A parser that merely dropped the
        // unknown modifier would read "<Fancy>a" as a plain a, and so report a key that nobody
        // configured.
        std::optional<KeyChord> chord;
    };
    const Case cases[] = {
        {"primary", "<Primary><Alt>t", false, Chord(kCtrlAlt, "t")},
        {"older GTK control", "<Control><Alt>T", false, Chord(kCtrlAlt, "T")},
        {"any case, short names", "<ctrl><MOD1>KP_0", false, Chord(kCtrlAlt, "KP_0")},
        {"super", "<Super>space", false, Chord(KeyChord::kSuper, "space")},
        {"no modifier", "Zenkaku_Hankaku", false, Chord(0, "Zenkaku_Hankaku")},
        {"unknown modifier", "<Fancy>a", false, std::nullopt},
        {"not closed", "<Primary a", false, std::nullopt},
        {"no key", "<Primary><Alt>", false, std::nullopt},
        {"empty", "", false, std::nullopt},
        {"a path is no key", "/org/gnome/x/", false, std::nullopt},
        {"fcitx5 trigger", "Control+space", true, Chord(KeyChord::kControl, "space")},
        {"fcitx5 with alt", "Control+Alt+A", true, Chord(kCtrlAlt, "A")},
        {"fcitx5 lone key", "Zenkaku_Hankaku", true, Chord(0, "Zenkaku_Hankaku")},
        {"fcitx5 unknown modifier", "Fancy+a", true, std::nullopt},
        {"fcitx5 trailing plus", "Control+", true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        // Compares optionals, so a text that is wrongly accepted fails just like one that is
        // wrongly rejected or read as another chord.
        EXPECT_EQ(c.plus ? ParsePlusChord(text) : ParseAccelerator(text), c.chord);
    }
}

// The keypad sends KP_Insert in place of KP_0 while NumLock is off, so both names mean one
// physical key, and the same goes for KP_Prior and KP_9. The 5 of the digit row is a different key
// from KP_5, and the modifiers have to agree as well.
TEST(DesktopKeyChords, OnePressIsRecognisedUnderEachOfItsNames) {
    struct Case {
        const char* name;
        KeyChord a;
        KeyChord b;
        bool same;
    };
    const Case cases[] = {
        {"letter case", Chord(kCtrlAlt, "a"), Chord(kCtrlAlt, "A"), true},
        {"keypad without NumLock", Chord(kCtrlAlt, "KP_0"), Chord(kCtrlAlt, "KP_Insert"), true},
        {"keypad 9", Chord(kCtrlAlt, "KP_9"), Chord(kCtrlAlt, "KP_Prior"), true},
        {"henkan", Chord(0, "Henkan"), Chord(0, "Henkan_Mode"), true},
        {"other modifiers", Chord(kCtrlAlt, "a"), Chord(KeyChord::kControl, "a"), false},
        {"keypad is not the digit", Chord(kCtrlAlt, "KP_5"), Chord(kCtrlAlt, "5"), false},
        {"another key", Chord(kCtrlAlt, "a"), Chord(kCtrlAlt, "b"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SameKeyPress(c.a, c.b), c.same);
        // The answer must not depend on which chord is the wanted one and which the held one, so
        // each pair is asked both ways round.
        EXPECT_EQ(SameKeyPress(c.b, c.a), c.same);
    }
}

// The common keys, those of fcitx5 and those of IBus are joined into one list, and each row
// searches all of it. The expected message therefore also proves which source was matched.
TEST(InputMethodSwitchKeys, TheSwitchKeysOfEveryInputMethodAreConflicts) {
    std::vector<InputMethodSwitchKey> keys = CommonInputMethodSwitchKeys();
    const QString path = QStringLiteral("/home/u/.config/fcitx5/config");
    // Two of the lists in this text count as switch keys, TriggerKeys and ActivateKeys;
    // EnumerateForwardKeys does not, so Control+Alt+c stays free. The activate key stands in
    // double quotes, which must be gone from the text in the message. The path comes back in the
    // message as the place to look.
    const std::vector<InputMethodSwitchKey> fcitx5 = Fcitx5SwitchKeys(
        QStringLiteral("[Hotkey]\nEnumerateWithTriggerKeys=True\n[Hotkey/TriggerKeys]\n"
                       "0=Control+space\n1=Control+Alt+b\n[Hotkey/ActivateKeys]\n"
                       "0=\"Control+Alt+KP_Insert\"\n[Hotkey/EnumerateForwardKeys]\n"
                       "0=Control+Alt+c\n"),
        path);
    keys.insert(keys.end(), fcitx5.begin(), fcitx5.end());
    // The last entry is no accelerator, and the valid ones beside it must still be found: the row
    // for CTRL+ALT+D depends on that. The second argument is the name of the settings key that the
    // message shows.
    const std::vector<InputMethodSwitchKey> ibus =
        IbusSwitchKeys({QStringLiteral("<Super>space"), QStringLiteral("<Primary><Alt>d"),
                        QStringLiteral("not a key <")},
                       QStringLiteral("triggers"));
    keys.insert(keys.end(), ibus.begin(), ibus.end());

    struct Case {
        const char* name;
        KeyChord key;
        const char* conflict;  // the message, or nullptr: free
    };
    // A message writes the wanted key in the user's form and the input method's key as its
    // settings spell it. KP_0 is wanted and KP_Insert configured, so the text says "CTRL+ALT+0
    // (num)" first and "Control+Alt+KP_Insert" after it. The Japanese keys conflict even when
    // modifiers are added, as the Zenkaku_Hankaku and Muhenkan rows show.
    const Case cases[] = {
        {"the list's keys are free of the common ones", Chord(kCtrlAlt, "a"), nullptr},
        {"ctrl+space", Chord(KeyChord::kControl, "space"),
         "CTRL+space is the usual input-method switch key Ctrl+Space"},
        {"zenkaku with any modifiers", Chord(kCtrlAlt, "Zenkaku_Hankaku"),
         "CTRL+ALT+Zenkaku_Hankaku is a Japanese input method's key Zenkaku_Hankaku"},
        {"henkan by its other name", Chord(0, "Henkan_Mode"),
         "Henkan_Mode is a Japanese input method's key Henkan"},
        {"muhenkan", Chord(KeyChord::kShift, "Muhenkan"),
         "SHIFT+Muhenkan is a Japanese input method's key Muhenkan"},
        {"fcitx5's trigger", Chord(kCtrlAlt, "b"),
         "CTRL+ALT+B is fcitx5's trigger key Control+Alt+b (TriggerKeys in "
         "/home/u/.config/fcitx5/config)"},
        {"fcitx5's activate key, keypad", Chord(kCtrlAlt, "KP_0"),
         "CTRL+ALT+0 (num) is fcitx5's activate key Control+Alt+KP_Insert (ActivateKeys in "
         "/home/u/.config/fcitx5/config)"},
        {"fcitx5's other lists switch nothing on", Chord(kCtrlAlt, "c"), nullptr},
        {"ibus's trigger", Chord(kCtrlAlt, "d"),
         "CTRL+ALT+D is IBus's switch key <Primary><Alt>d (triggers of "
         "org.freedesktop.ibus.general.hotkey)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<InputMethodSwitchKey> conflict = FindInputMethodConflict(c.key, keys);
        if (c.conflict == nullptr) {
            // gtest evaluates the streamed text only when the check has failed, and conflict holds
            // a value then, so the dereference does not touch an empty optional.
            EXPECT_FALSE(conflict) << InputMethodConflictText(c.key, *conflict).toStdString();
        } else {
            ASSERT_TRUE(conflict);
            EXPECT_EQ(InputMethodConflictText(c.key, *conflict), QString::fromUtf8(c.conflict));
        }
    }
}

// A configuration that has no TriggerKeys section does not mean that there are no switch keys.
// Three defaults take its place, and the comparison of the lists fixes their order too.
TEST(InputMethodSwitchKeys, Fcitx5WithoutATriggerListSwitchesWithItsDefaults) {
    const std::vector<InputMethodSwitchKey> keys = Fcitx5SwitchKeys(
        QStringLiteral("[Behavior]\nActiveByDefault=False\n"), QStringLiteral("f"));
    QStringList texts;
    for (const InputMethodSwitchKey& key : keys) {
        texts.push_back(key.text);
    }
    EXPECT_EQ(texts, QStringList({QStringLiteral("Control+space"),
                                  QStringLiteral("Zenkaku_Hankaku"), QStringLiteral("Hangul")}));
}

// The commands a desktop keeps for the three requests.
const std::array<QString, 3> kCommands{QStringLiteral("/p/tovixlanch --show-hide"),
                                       QStringLiteral("/p/tovixlanch --switch-type"),
                                       QStringLiteral("/p/tovixlanch --command-input")};

// The command is an index into kCommands, from 0 to 2, and is separate from the id on purpose:
// Own("switch-type", ..., 0) is a switch-type entry that runs the --show-hide command, which the
// plan has to write again. The index is not checked.
DesktopShortcut Own(const char* id, KeyChord chord, int command) {
    DesktopShortcut shortcut;
    shortcut.chord = chord;
    shortcut.ownId = QLatin1String(id);
    shortcut.command = kCommands[std::size_t(command)];
    return shortcut;
}

// Leaves ownId and command as they are by default and fills in the owner, whose text a refusal
// quotes word for word after "is taken by".
DesktopShortcut Others(KeyChord chord, const char* owner) {
    DesktopShortcut shortcut;
    shortcut.chord = chord;
    shortcut.owner = QLatin1String(owner);
    return shortcut;
}

// The stored codes become wanted keys, and the planner weighs each of them against the input
// methods' keys, the held shortcuts and the other requests. An own entry with the right key and
// command is kept, a differing or doubled one is rebound, and a request without one is bound.
TEST(DesktopKeyPlan, EachRequestIsBoundKeptWrittenAgainOrRefusedWithTheReason) {
    using S = StoredHotKeys;
    const std::vector<InputMethodSwitchKey> fcitx5 = Fcitx5SwitchKeys(
        QStringLiteral("[Hotkey/TriggerKeys]\n0=Control+Alt+c\n"), QStringLiteral("f"));
    struct Case {
        const char* name;
        // StoredHotKey{} leaves a request its default letter, which goes by position: a, b, then
        // c. StoredHotKey{72, false} asks for code 72 in place of a, and since 65 is a, that is
        // the letter h.
        S stored;
        std::vector<InputMethodSwitchKey> switchKeys;
        std::vector<DesktopShortcut> held;
        std::array<KeyStep, 3> steps;
        // Whether the request's existing own entries have to go. That holds for every Rebind here,
        // and also for a refusal: in the input method row the own command-input entry is removed
        // although nothing is bound in its place.
        std::array<bool, 3> removeOwn;
        const char* reason;  // of the first refusal
    };
    // Own entries do not block one another. In the last row show-hide wants code 66, the letter b,
    // while the own switch-type entry still holds it, and both are rebound, not refused. Between
    // two requests that want the same key, the earlier one gets it. Where an input method and the
    // desktop both hold a key, the reason names the input method.
    const Case cases[] = {
        {"nothing there: all three, the default letters",
         S{},
         {},
         {},
         {KeyStep::Bind, KeyStep::Bind, KeyStep::Bind},
         {false, false, false},
         ""},
        {"a second bind keeps them",
         S{},
         {},
         {Own("show-hide", Chord(kCtrlAlt, "a"), 0), Own("switch-type", Chord(kCtrlAlt, "b"), 1),
          Own("command-input", Chord(kCtrlAlt, "c"), 2)},
         {KeyStep::Keep, KeyStep::Keep, KeyStep::Keep},
         {false, false, false},
         ""},
        {"a changed key or command is written again",
         S{StoredHotKey{72, false}, StoredHotKey{}, StoredHotKey{}},
         {},
         {Own("show-hide", Chord(kCtrlAlt, "a"), 0), Own("switch-type", Chord(kCtrlAlt, "b"), 0),
          Own("command-input", Chord(kCtrlAlt, "c"), 2)},
         {KeyStep::Rebind, KeyStep::Rebind, KeyStep::Keep},
         {true, true, false},
         ""},
        {"two own shortcuts of one request are written again as one",
         S{},
         {},
         {Own("show-hide", Chord(kCtrlAlt, "a"), 0), Own("show-hide", Chord(kCtrlAlt, "a"), 0)},
         {KeyStep::Rebind, KeyStep::Bind, KeyStep::Bind},
         {true, false, false},
         ""},
        {"a key the desktop holds is refused",
         S{},
         {},
         {Others(Chord(kCtrlAlt, "B"), "the custom shortcut 'Terminal'")},
         {KeyStep::Bind, KeyStep::RefuseTaken, KeyStep::Bind},
         {false, false, false},
         "CTRL+ALT+B is taken by the custom shortcut 'Terminal'"},
        {"the input method's key is refused before the desktop's",
         S{},
         fcitx5,
         {Others(Chord(kCtrlAlt, "c"), "x"), Own("command-input", Chord(kCtrlAlt, "c"), 2)},
         {KeyStep::Bind, KeyStep::Bind, KeyStep::RefuseInputMethod},
         {false, false, true},
         "CTRL+ALT+C is fcitx5's trigger key Control+Alt+c (TriggerKeys in f)"},
        {"a code that is no key of the list",
         S{StoredHotKey{112, false}, StoredHotKey{}, StoredHotKey{}},
         {},
         {},
         {KeyStep::RefuseKey, KeyStep::Bind, KeyStep::Bind},
         {false, false, false},
         "HOTKEY_VIEWMODE=112 in [HOTKEY] is no key of the hot-key list"},
        {"two requests with one key: the later is refused",
         S{StoredHotKey{66, false}, StoredHotKey{66, false}, StoredHotKey{}},
         {},
         {},
         {KeyStep::Bind, KeyStep::RefuseTaken, KeyStep::Bind},
         {false, false, false},
         "CTRL+ALT+B is the key of --show-hide too"},
        {"a key moves from one request to another",
         S{StoredHotKey{66, false}, StoredHotKey{65, false}, StoredHotKey{}},
         {},
         {Own("show-hide", Chord(kCtrlAlt, "a"), 0), Own("switch-type", Chord(kCtrlAlt, "b"), 1)},
         {KeyStep::Rebind, KeyStep::Rebind, KeyStep::Bind},
         {true, true, false},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<KeyPlan> plans =
            PlanDesktopKeys(WantedDesktopKeys(c.stored), c.switchKeys, c.held, kCommands);
        // Stops before the loop indexes plans, which would read past the end if a request had been
        // left out.
        ASSERT_EQ(plans.size(), 3u);
        QString reason;
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // Compares addresses: a plan points at the entry of kDesktopKeyRequests itself, and
            // the plans come in the order of that table.
            EXPECT_EQ(plans[i].request, &kDesktopKeyRequests[i]);
            EXPECT_EQ(plans[i].step, c.steps[i]);
            EXPECT_EQ(plans[i].removeOwn, c.removeOwn[i]);
            // Keeps the first reason that is not empty. A row that expects "" thus proves that
            // none of its three plans gives a reason.
            if (reason.isEmpty()) {
                reason = plans[i].reason;
            }
        }
        EXPECT_EQ(reason, QString::fromUtf8(c.reason));
    }
}

// The input is a list of names separated by colons. "ubuntu:GNOME" must give Gnome from its second
// name, "xfce" shows that letter case does not count, and names without a family, or no name at
// all, give Other.
TEST(DesktopKeyPlan, TheDesktopFamilyComesFromTheFirstKnownName) {
    struct Case {
        const char* current;
        DesktopFamily family;
    };
    const Case cases[] = {
        {"KDE", DesktopFamily::Kde},
        {"GNOME", DesktopFamily::Gnome},
        {"ubuntu:GNOME", DesktopFamily::Gnome},
        {"GNOME-Flashback:GNOME", DesktopFamily::Gnome},
        {"Budgie:GNOME", DesktopFamily::Gnome},
        {"X-Cinnamon", DesktopFamily::Cinnamon},
        {"XFCE", DesktopFamily::Xfce},
        {"xfce", DesktopFamily::Xfce},
        {"MATE", DesktopFamily::Other},
        {"sway", DesktopFamily::Other},
        {"", DesktopFamily::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(DesktopFamilyOf(QString::fromUtf8(c.current)), c.family);
    }
}

// Quoting and splitting are tested as a pair: the arguments are joined into one line, and
// splitting that line must give back the same list. The option is then looked up in the quoted
// line, as it would stand in a desktop's settings.
TEST(DesktopKeyCommands, CommandLinesSurviveTheDesktopsSplittingAndOwnOnesAreKnown) {
    const QStringList options{QStringLiteral("--show-hide"), QStringLiteral("--switch-type"),
                              QStringLiteral("--command-input")};
    // Each special path holds something a shell treats in its own way or that could be mangled: a
    // space splits words, a single quote ends the quoting, $ and the double quote have a meaning
    // of their own, a backslash escapes, and one name is not ASCII.
    for (const char* program :
         {"/usr/bin/tovixlanch", "/home/u/My Tools/tovixlanch", "/home/u/it's/tovixlanch",
          "/home/u/$HOME/\"q\"/tovixlanch", "/home/u/日本語/tovixlanch", "/a\\b/tovixlanch"}) {
        SCOPED_TRACE(program);
        const QStringList arguments{QString::fromUtf8(program), QStringLiteral("--show-hide")};
        const QString line = ShellCommandLine(arguments);
        EXPECT_EQ(SplitShellCommandLine(line), arguments) << line.toStdString();
        EXPECT_EQ(OwnCommandOption(line, options), QStringLiteral("--show-hide"));
    }
    // Words that need no quotes are left bare, so the round trip above cannot be met by quoting
    // everything.
    EXPECT_EQ(ShellCommandLine({QStringLiteral("/usr/bin/tovixlanch"), QStringLiteral("--run")}),
              QStringLiteral("/usr/bin/tovixlanch --run"));
    // A line counts as an own one only with the program's absolute path followed by a listed
    // option and nothing more. The texts miss this in turn: a bare program name, no option,
    // another program, an option not in the list, an extra word, and a quote left open.
    for (const char* other :
         {"tovixlanch --show-hide", "/usr/bin/tovixlanch", "/usr/bin/xterm --show-hide",
          "/usr/bin/tovixlanch --run=x", "/usr/bin/tovixlanch --show-hide x", "'unclosed"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(OwnCommandOption(QString::fromUtf8(other), options));
    }
}

TEST(DesktopKeyCommands, TheLinesForOtherDesktopsNameTheProgramByItsAbsolutePath) {
    // An empty setting gives the default letters, which is why the lines below look for a, b and
    // c.
    std::vector<WantedKey> wanted = WantedDesktopKeys({});
    const QString program = QStringLiteral("/opt/my tools/tovixlanch");
    const QString sway = DesktopKeyLines(QStringLiteral("sway"), wanted, program);
    EXPECT_TRUE(sway.contains(
        QStringLiteral("bindsym Ctrl+Mod1+a exec '/opt/my tools/tovixlanch' --show-hide\n")))
        << sway.toStdString();
    // A known desktop name selects its own kind of lines, and the other kinds stay out.
    EXPECT_FALSE(sway.contains(QStringLiteral("openbox")));
    // LXDE uses Openbox as its window manager, so this name must lead to the openbox form.
    const QString openbox = DesktopKeyLines(QStringLiteral("LXDE"), wanted, program);
    EXPECT_TRUE(openbox.contains(QStringLiteral(
        "<keybind key=\"C-A-c\"><action name=\"Execute\"><command>'/opt/my tools/tovixlanch' "
        "--command-input</command></action></keybind>")))
        << openbox.toStdString();
    const QString mate = DesktopKeyLines(QStringLiteral("MATE"), wanted, program);
    // The value is quoted twice. gsettings wants a string in single quotes, '<Primary><Alt>b', and
    // the shell would strip those, so each one is written as \' between quoted pieces. After the
    // shell has read the line, gsettings still sees the inner quotes.
    EXPECT_TRUE(mate.contains(QStringLiteral(
        "gsettings set org.mate.control-center.keybinding:/org/mate/desktop/keybindings/"
        "tovixlanch-switch-type/ binding ''\\''<Primary><Alt>b'\\'''\n")))
        << mate.toStdString();
    // Unknown: every kind; a refused key is left out.
    wanted[1].chord.reset();
    const QString all = DesktopKeyLines(QString(), wanted, program);
    for (const char* part : {"sway", "i3", "openbox", "MATE"}) {
        SCOPED_TRACE(part);
        EXPECT_TRUE(all.contains(QLatin1String(part)));
    }
    // Entry 1 is switch-type, whose chord was reset, so its option must be absent from the lines
    // of all the kinds.
    EXPECT_FALSE(all.contains(QStringLiteral("--switch-type")));
    EXPECT_TRUE(all.contains(QStringLiteral("CTRL+ALT+A  '/opt/my tools/tovixlanch' --show-hide")));
}

// These options cannot be combined with another option or given twice. An error names the two
// options in the order in which they were typed, so the --autostart pair is tried both ways round.
TEST(DesktopKeyCommands, TheOptionsStandAlone) {
    struct Case {
        QStringList arguments;
        CommandLineAction action;
        bool on;
        const char* error;
    };
    // A prefix is enough when it fits one option: "--b" is read as --bind-desktop-keys and "--unb"
    // as --unbind-desktop-keys. The error rows expect false for the on flag, even where
    // --bind-desktop-keys was given.
    const Case cases[] = {
        {{QStringLiteral("--bind-desktop-keys")}, CommandLineAction::SetDesktopKeys, true, ""},
        {{QStringLiteral("--unbind-desktop-keys")}, CommandLineAction::SetDesktopKeys, false, ""},
        {{QStringLiteral("--b")}, CommandLineAction::SetDesktopKeys, true, ""},
        {{QStringLiteral("--unb")}, CommandLineAction::SetDesktopKeys, false, ""},
        {{QStringLiteral("--bind-desktop-keys=x")},
         CommandLineAction::UsageError,
         false,
         "option '--bind-desktop-keys' doesn't allow an argument"},
        {{QStringLiteral("--bind-desktop-keys"), QStringLiteral("--show-hide")},
         CommandLineAction::UsageError,
         false,
         "cannot combine '--bind-desktop-keys' and '--show-hide'"},
        {{QStringLiteral("--bind-desktop-keys"), QStringLiteral("--unbind-desktop-keys")},
         CommandLineAction::UsageError,
         false,
         "cannot combine '--bind-desktop-keys' and '--unbind-desktop-keys'"},
        {{QStringLiteral("--bind-desktop-keys"), QStringLiteral("--bind-desktop-keys")},
         CommandLineAction::UsageError,
         false,
         "option '--bind-desktop-keys' given twice"},
        {{QStringLiteral("--autostart=on"), QStringLiteral("--bind-desktop-keys")},
         CommandLineAction::UsageError,
         false,
         "cannot combine '--autostart' and '--bind-desktop-keys'"},
        {{QStringLiteral("--bind-desktop-keys"), QStringLiteral("--autostart=on")},
         CommandLineAction::UsageError,
         false,
         "cannot combine '--bind-desktop-keys' and '--autostart'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CommandLineRequest request = ParseCommandLine(c.arguments);
        EXPECT_EQ(request.action, c.action);
        EXPECT_EQ(request.desktopKeysOn, c.on);
        // Compared in the good rows too, where the error text must be empty.
        EXPECT_EQ(request.error, QString::fromUtf8(c.error));
    }
}

TEST(WaylandSessionPlatform, XcbIsSelectedUnlessTheUserChoseAndTheSessionIsTold) {
    struct Case {
        const char* name;
        // The facts are, in order: session type, Wayland display, X display, the user's
        // QT_QPA_PLATFORM and the program's arguments. Either of the first two is enough to make
        // it a Wayland session.
        SessionFacts facts;
        bool wayland;
        // True in a Wayland session where the user named no platform. QT_QPA_PLATFORM or a
        // platform argument turns it off, even if it names xcb itself, and the argument counts as
        // "-platform xcb" as well as "--platform=offscreen".
        bool selectXcb;
        // Set in the row that has a Wayland session but no X display. xcb is still selected there,
        // and the message tells why it has nothing to connect to.
        bool noXServer;
        const char* says;  // a part of the message, or nullptr: nothing said
    };
    const QString x = QStringLiteral(":0");
    const QString w = QStringLiteral("wayland-0");
    const Case cases[] = {
        {"X11", {QStringLiteral("x11"), {}, x, {}, {}}, false, false, false, nullptr},
        {"no session type, no Wayland", {{}, {}, x, {}, {}}, false, false, false, nullptr},
        {"Wayland by its type",
         {QStringLiteral("wayland"), {}, x, {}, {}},
         true,
         true,
         false,
         "run once: tovixlanch --bind-desktop-keys"},
        {"Wayland by its display", {{}, w, x, {}, {}}, true, true, false, "through XWayland"},
        {"the user's platform",
         {{}, w, x, QStringLiteral("wayland"), {}},
         true,
         false,
         false,
         "QT_QPA_PLATFORM=wayland: on a platform other than xcb"},
        {"the user's xcb",
         {{}, w, x, QStringLiteral("xcb"), {}},
         true,
         false,
         false,
         "through XWayland"},
        {"-platform given",
         {{}, w, x, {}, {QStringLiteral("-platform"), QStringLiteral("xcb")}},
         true,
         false,
         false,
         "through XWayland"},
        {"--platform=offscreen given",
         {{}, w, x, {}, {QStringLiteral("--platform=offscreen")}},
         true,
         false,
         false,
         "through XWayland"},
        {"no XWayland",
         {QStringLiteral("wayland"), w, {}, {}, {}},
         true,
         true,
         true,
         "no X server (DISPLAY is not set)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlatformChoice choice = ChooseToolkitPlatform(c.facts);
        EXPECT_EQ(choice.wayland, c.wayland);
        EXPECT_EQ(choice.selectXcb, c.selectXcb);
        EXPECT_EQ(choice.noXServer, c.noXServer);
        if (c.says == nullptr) {
            // Outside a Wayland session nothing may be said at all, so the message must be empty
            // here, while the other rows look for a part of it.
            EXPECT_TRUE(choice.message.isEmpty());
        } else {
            EXPECT_TRUE(choice.message.contains(QString::fromUtf8(c.says)))
                << choice.message.toStdString();
        }
    }
}

}  // namespace
}  // namespace tovix
