/*
 * Binds or unbinds the launcher's keys for the command line and returns the exit status.
 * BindDesktopKeys takes the keys from the running launcher or else from the settings file, then
 * chooses by the desktop: the GlobalShortcuts portal for KDE under Wayland, a DesktopShortcutStore
 * where one opens, or printed lines to be added by hand. PlanDesktopKeys decides about the keys in
 * all three ways, so the refusals are the same. Results go to stdout, refusals and failures to
 * stderr, and a refused key makes the status 1 without stopping the other keys.
 */
#include "app/DesktopKeysCommand.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/Autostart.h"
#include "app/CommandLine.h"
#include "app/DesktopKeys.h"
#include "app/DesktopKeysProtocol.h"
#include "app/RemoteProtocol.h"
#include "app/StoredHotKeyReader.h"
#include "platform/linux/GSettingsShortcutStore.h"
#include "platform/linux/InputMethodSwitchKeyReader.h"
#include "platform/linux/KGlobalAccelShortcutStore.h"
#include "platform/linux/LinuxSystemFolders.h"
#include "platform/linux/SessionBusCalls.h"
#include "platform/linux/XfconfShortcutStore.h"
#include "settings/AtomicFileWrite.h"
#include "settings/SettingsStore.h"

namespace tovix {
namespace {

constexpr int kExitFailure = 1;
// A portal may ask the user before it binds; the launcher answers once it
// has.
constexpr int kPortalBindTimeoutMs = 180000;

// Begins with a semicolon because it is appended straight to the reason of a refusal.
const QString kChooseAnother =
    QStringLiteral("; choose another key on the ホットキー page of 環境設定 and bind again");

void print(std::FILE* stream, const QString& line) {
    // The line is put together as bytes before it is written, and the length passed on is that of
    // the UTF-8 bytes: the Japanese words take more bytes than characters.
    const QByteArray bytes = QByteArray(kProgramName) + ": " + line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    // Flushed line by line, so that stdout and stderr keep their order when both go to the same
    // place.
    std::fflush(stream);
}

void printPlain(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

bool waylandSession() {
    // Either sign is enough: the session type, or a compositor's display name in the environment.
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The hot keys the running launcher holds; nothing when none runs.
std::optional<StoredHotKeys> launcherHotKeys(SessionBusCalls& bus) {
    // The name's owner is checked first, so with no launcher running the method is not called at
    // all and the caller turns to the settings file.
    if (!bus.connected() || !bus.serviceOwned(RemoteBus::kService)) {
        return std::nullopt;
    }
    const GVariantPtr reply =
        bus.call(RemoteBus::kService, DesktopKeysBus::kPath, DesktopKeysBus::kInterface,
                 DesktopKeysBus::kHotKeys, nullptr, G_VARIANT_TYPE("(aiai)"), false);
    if (!reply) {
        return std::nullopt;
    }
    // Each child comes with a reference of its own, which is given back at the end. The arrays
    // read from the children point into their data, so the values are copied out before that.
    GVariant* codes = g_variant_get_child_value(reply.get(), 0);
    GVariant* on = g_variant_get_child_value(reply.get(), 1);
    gsize codeCount = 0;
    gsize onCount = 0;
    const auto* codeValues =
        static_cast<const gint32*>(g_variant_get_fixed_array(codes, &codeCount, sizeof(gint32)));
    const auto* onValues =
        static_cast<const gint32*>(g_variant_get_fixed_array(on, &onCount, sizeof(gint32)));
    std::optional<StoredHotKeys> keys;
    // Both arrays must have exactly one value per request, here three. A launcher that answers
    // with another count is treated like one that does not run, rather than matching codes to the
    // wrong requests.
    if (codeCount == kDesktopKeyRequests.size() && onCount == kDesktopKeyRequests.size()) {
        keys.emplace();
        for (std::size_t i = 0; i < kDesktopKeyRequests.size(); ++i) {
            (*keys)[i].code = codeValues[i];
            (*keys)[i].on = onValues[i] == 1;
        }
    }
    g_variant_unref(codes);
    g_variant_unref(on);
    return keys;
}

bool portalAnswers(SessionBusCalls& bus) {
    // Asks for the interface's version property, but the number itself is not looked at: a reply
    // of the right type is enough to show that the portal offers global shortcuts.
    return bus.connected() &&
           bus.call("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                    "org.freedesktop.DBus.Properties", "Get",
                    g_variant_new("(ss)", "org.freedesktop.portal.GlobalShortcuts", "version"),
                    G_VARIANT_TYPE("(v)"))
                   .get() != nullptr;
}

QString requestText(const DesktopKeyRequest& request) {
    // Gives, for example, "--show-hide (show or hide the main window)".
    return QLatin1String(request.option) + QStringLiteral(" (") + QLatin1String(request.words) +
           u')';
}

// The command line's words for the execution of a desktop entry action.
QString desktopExecLine(const QString& program, const QString& option) {
    // The program is quoted as an argument of the Exec line first, and the finished line is then
    // escaped as a desktop entry value; reading the entry undoes the two in the opposite order.
    // The option is added unquoted, which suits the plain words of the table's options.
    QString line = DesktopExecArgument(program);
    if (!option.isEmpty()) {
        line += u' ' + option;
    }
    return EscapedDesktopValue(line);
}

// Binds or unbinds through one desktop's shortcut settings.
int throughStore(bool bind, DesktopShortcutStore& store, const std::vector<WantedKey>& wanted,
                 const QString& program) {
    const QString desktop = store.desktopName();
    std::vector<KeyChord> keys;
    // Holds just the usable chords, so it may be shorter than wanted and its positions do not
    // match the requests.
    for (const WantedKey& key : wanted) {
        if (key.chord) {
            keys.push_back(*key.chord);
        }
    }
    // An empty list and no list differ: with no shortcuts held the work goes on, but when they
    // cannot be read nothing is changed, as a taken key could not be noticed.
    const std::optional<std::vector<DesktopShortcut>> held = store.list(keys);
    if (!held) {
        print(stderr, QStringLiteral("cannot read ") + desktop + QStringLiteral("'s shortcuts: ") +
                          store.problem());
        return kExitFailure;
    }
    int status = 0;
    if (!bind) {
        bool removedAny = false;
        // Unbinding goes by the ids of the held shortcuts and not by their keys, so a shortcut is
        // removed even if the stored key has changed since it was bound.
        for (const DesktopKeyRequest& request : kDesktopKeyRequests) {
            for (const DesktopShortcut& shortcut : *held) {
                if (shortcut.ownId != QLatin1String(request.id)) {
                    continue;
                }
                if (store.remove(shortcut.ownId)) {
                    print(stdout, desktop + QStringLiteral(": removed the shortcut of ") +
                                      requestText(request));
                    removedAny = true;
                } else {
                    print(stderr, desktop + QStringLiteral(": cannot remove the shortcut of ") +
                                      requestText(request) + QStringLiteral(": ") +
                                      store.problem());
                    status = kExitFailure;
                }
                // One call to remove per request, even if the list holds several shortcuts with
                // its id.
                break;
            }
        }
        if (!store.finish()) {
            print(stderr, desktop + QStringLiteral(": ") + store.problem());
            status = kExitFailure;
        }
        // Waits for finish, which can still fail. The message appears only if nothing was removed
        // and nothing went wrong.
        if (!removedAny && status == 0) {
            print(stdout, desktop + QStringLiteral(": no shortcut of tovixLanch to remove"));
        }
        return status;
    }

    std::array<QString, 3> commands;
    // The texts as this desktop would keep them, since PlanDesktopKeys compares them with the
    // commands of the held shortcuts; a differently written command would turn a Keep into a
    // Rebind.
    for (std::size_t i = 0; i < kDesktopKeyRequests.size(); ++i) {
        commands[i] = store.commandText(program, QLatin1String(kDesktopKeyRequests[i].option));
    }
    const std::vector<KeyPlan> plans =
        PlanDesktopKeys(wanted, ReadInputMethodSwitchKeys(), *held, commands);
    // Own shortcuts go first, so that a key moving from one request to
    // another is free when it is written.
    for (const KeyPlan& plan : plans) {
        // Covers refused requests as well as rebound ones. A failed removal is reported and sets
        // the status, but the loop below still tries to add the new shortcut.
        if (plan.removeOwn && !store.remove(QLatin1String(plan.request->id))) {
            print(stderr, desktop + QStringLiteral(": cannot remove the old shortcut of ") +
                              requestText(*plan.request) + QStringLiteral(": ") + store.problem());
            status = kExitFailure;
        }
    }
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const KeyPlan& plan = plans[i];
        const DesktopKeyRequest& request = *plan.request;
        switch (plan.step) {
            case KeyStep::RefuseKey:
            case KeyStep::RefuseInputMethod:
            case KeyStep::RefuseTaken:
                print(stderr, QStringLiteral("not bound: ") + requestText(request) +
                                  QStringLiteral(": ") + plan.reason + kChooseAnother);
                status = kExitFailure;
                // Goes on to the next plan, past the note about the launcher's own hot key: a key
                // that was not bound cannot compete with it. The break in the other cases leaves
                // just the switch.
                continue;
            case KeyStep::Keep:
                print(stdout, desktop + QStringLiteral(": ") + ChordUserText(*plan.chord) +
                                  QStringLiteral(" already runs ") + commands[i]);
                break;
            case KeyStep::Bind:
            case KeyStep::Rebind: {
                OwnShortcut shortcut;
                shortcut.id = QLatin1String(request.id);
                shortcut.name = DesktopKeyName(request);
                shortcut.chord = *plan.chord;
                shortcut.program = program;
                shortcut.option = QLatin1String(request.option);
                if (!store.add(shortcut)) {
                    print(stderr, desktop + QStringLiteral(": cannot bind ") +
                                      ChordUserText(*plan.chord) + QStringLiteral(" to ") +
                                      requestText(request) + QStringLiteral(": ") +
                                      store.problem());
                    status = kExitFailure;
                    continue;
                }
                print(stdout, desktop + QStringLiteral(": ") + ChordUserText(*plan.chord) +
                                  QStringLiteral(" runs ") + commands[i]);
                break;
            }
        }
        // Reached after Keep and after a successful Bind or Rebind. These steps have a chord, as a
        // request without one is refused as RefuseKey.
        if (wanted[i].launcherHotKeyOn) {
            print(stdout, QStringLiteral("note: the launcher's own hot key ") +
                              ChordUserText(*plan.chord) +
                              QStringLiteral(" is switched on too; in an X11 session only one "
                                             "of the two gets the key: switch it off on the "
                                             "ホットキー page of 環境設定"));
        }
    }
    // Called once after all the changes, also when some of them failed, and its own failure makes
    // the status 1 even if each add succeeded.
    if (!store.finish()) {
        print(stderr, desktop + QStringLiteral(": ") + store.problem());
        status = kExitFailure;
    }
    return status;
}

bool markerThere() {
    const QString marker = PortalShortcutsMarkerPath();
    // exists follows a symbolic link and says no when its target is gone, so the link itself is
    // asked about too; otherwise a dangling marker would be left in place.
    return QFileInfo::exists(marker) || QFileInfo(marker).isSymLink();
}

int throughPortal(bool bind, SessionBusCalls& bus, const std::vector<WantedKey>& wanted) {
    const QString marker = PortalShortcutsMarkerPath();
    // Asked once, before anything changes; both branches use the answer to decide whether the
    // launcher has to be told.
    const bool launcherRuns = bus.serviceOwned(RemoteBus::kService);
    if (!bind) {
        // The marker goes first, since it is what makes the launcher bind at a start. If it cannot
        // be removed, the running launcher is left as it is and the run fails.
        if ((QFileInfo::exists(marker) || QFileInfo(marker).isSymLink()) &&
            !QFile::remove(marker)) {
            print(stderr, QStringLiteral("cannot remove ") + marker);
            return kExitFailure;
        }
        if (launcherRuns &&
            !bus.call(RemoteBus::kService, DesktopKeysBus::kPath, DesktopKeysBus::kInterface,
                      DesktopKeysBus::kUnbindPortalShortcuts, nullptr, nullptr, false)) {
            print(stderr, QStringLiteral("the launcher did not close its portal session: ") +
                              bus.problem());
            return kExitFailure;
        }
        print(stdout, QStringLiteral("the keys are no longer bound through the desktop's "
                                     "GlobalShortcuts portal"));
        return 0;
    }
    // The input method's keys are refused here already, with the reason.
    const std::vector<InputMethodSwitchKey> switchKeys = ReadInputMethodSwitchKeys();
    // No held shortcuts are passed, so Keep and Rebind cannot come out. What remains is Bind, or a
    // refusal for a bad code, a key of the input method, or a key that an earlier request wants.
    const std::vector<KeyPlan> plans = PlanDesktopKeys(wanted, switchKeys, {}, {});
    int status = 0;
    for (const KeyPlan& plan : plans) {
        if (plan.step == KeyStep::RefuseKey || plan.step == KeyStep::RefuseInputMethod ||
            plan.step == KeyStep::RefuseTaken) {
            print(stderr, QStringLiteral("not bound: ") + requestText(*plan.request) +
                              QStringLiteral(": ") + plan.reason + kChooseAnother);
            status = kExitFailure;
        }
    }
    // Written even if some keys were refused, and before the launcher is called, so the wish to
    // bind lasts whether or not a launcher runs now.
    const AtomicWriteResult written = ReplaceFileAtomically(
        marker, QByteArrayLiteral("# tovixlanch --bind-desktop-keys: the launcher binds its keys "
                                  "through the GlobalShortcuts portal at every start.\n"));
    if (!written.ok) {
        print(stderr,
              QStringLiteral("cannot write ") + marker + QStringLiteral(": ") + written.error);
        return kExitFailure;
    }
    if (!launcherRuns) {
        print(stdout, QStringLiteral("the launcher binds the keys through the desktop's "
                                     "GlobalShortcuts portal when it starts (it holds the "
                                     "portal's session while it runs)"));
        // Carries the refusals from above: nothing has been bound yet, but a refused key already
        // makes this 1.
        return status;
    }
    // Waits up to 180000 ms, three minutes, because the answer may depend on the user.
    const GVariantPtr reply =
        bus.call(RemoteBus::kService, DesktopKeysBus::kPath, DesktopKeysBus::kInterface,
                 DesktopKeysBus::kBindPortalShortcuts, nullptr, G_VARIANT_TYPE("(bs)"), false,
                 kPortalBindTimeoutMs);
    if (!reply) {
        print(stderr, QStringLiteral("the launcher could not bind the keys: ") + bus.problem());
        return kExitFailure;
    }
    gboolean bound = FALSE;
    // The & in the format borrows the string from the reply instead of copying it, so report may
    // be used only while reply lives.
    const gchar* report = nullptr;
    g_variant_get(reply.get(), "(b&s)", &bound, &report);
    for (const QString& line : QString::fromUtf8(report).split(u'\n', Qt::SkipEmptyParts)) {
        // The launcher's report can have several lines; each gets the program's name in front and
        // goes to stderr when the launcher says the keys are not bound.
        print(bound ? stdout : stderr, line);
    }
    // Success of the launcher does not hide an earlier refusal: with one key refused and the rest
    // bound the result is still 1.
    return bound ? status : kExitFailure;
}

}  // namespace

int BindDesktopKeys(bool bind) {
    const QString executable = ExecutableRealPath();
    // Checked before anything else, because the shortcuts store the program's path and there would
    // be nothing to run.
    if (executable.isEmpty()) {
        print(stderr, QStringLiteral("cannot tell where the program itself is"));
        return kExitFailure;
    }
    const QString program = AutostartProgramPath(executable);

    SessionBusCalls bus;
    std::optional<StoredHotKeys> keys = launcherHotKeys(bus);
    if (!keys) {
        QString problem;
        // A problem with the file is reported, but the run goes on with the keys that came back,
        // and the exit status does not change for it.
        keys = ReadStoredHotKeys(SettingsStore::defaultFilePath(), problem);
        if (!problem.isEmpty()) {
            print(stderr, problem + QStringLiteral("; the keys are taken as CTRL+ALT+A, B and C"));
        }
    }
    const std::vector<WantedKey> wanted = WantedDesktopKeys(*keys);

    const QString currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    std::unique_ptr<DesktopShortcutStore> store;
    QString missing;
    switch (DesktopFamilyOf(currentDesktop)) {
        case DesktopFamily::Kde:
            // Unbinding takes this way too. In an X11 session, or when the portal does not answer,
            // KDE's own shortcut service is used instead.
            if (waylandSession() && portalAnswers(bus)) {
                return throughPortal(bind, bus, wanted);
            }
            store = OpenKGlobalAccelShortcutStore(desktopExecLine);
            // Set whether or not the store opened; it is printed only when store turns out to be
            // empty, to say why the lines have to be added by hand.
            missing = QStringLiteral(
                "KDE's global-shortcut service (org.kde.kglobalaccel) is not on "
                "the session bus");
            break;
        case DesktopFamily::Gnome:
            store = OpenGSettingsShortcutStore(GnomeShortcutLayout());
            missing = QStringLiteral("GNOME's key-binding schema (") +
                      QLatin1String(GnomeShortcutLayout().listSchema) +
                      QStringLiteral(") is not installed");
            break;
        case DesktopFamily::Cinnamon:
            store = OpenGSettingsShortcutStore(CinnamonShortcutLayout());
            missing = QStringLiteral("Cinnamon's key-binding schema (") +
                      QLatin1String(CinnamonShortcutLayout().listSchema) +
                      QStringLiteral(") is not installed");
            break;
        case DesktopFamily::Xfce:
            store = OpenXfconfShortcutStore();
            missing = QStringLiteral(
                "Xfce's settings service (org.xfce.Xfconf) is not on the "
                "session bus");
            break;
        case DesktopFamily::Other:
            break;
    }
    // Keys bound through the portal in another session are undone here too.
    int portalStatus = 0;
    // Not reached on KDE when the portal was used above, as that case has returned. A failure here
    // is remembered and the desktop's own shortcuts are still removed.
    if (!bind && markerThere()) {
        portalStatus = throughPortal(false, bus, wanted);
    }
    if (store) {
        // Both are 0 or 1, so the larger one is a failure if either of them failed.
        return std::max(throughStore(bind, *store, wanted, program), portalStatus);
    }

    // Nothing to write to: the lines to add by hand, without the keys a
    // bind would refuse.
    const QString desktop = currentDesktop.isEmpty()
                                ? QStringLiteral("this desktop (XDG_CURRENT_DESKTOP is not set)")
                                : currentDesktop;
    int status = 0;
    // A copy, so that refused keys can lose their chord and drop out of the printed lines. For an
    // unbind it stays whole.
    std::vector<WantedKey> printed = wanted;
    if (bind) {
        const std::vector<KeyPlan> plans =
            PlanDesktopKeys(wanted, ReadInputMethodSwitchKeys(), {}, {});
        for (std::size_t i = 0; i < plans.size(); ++i) {
            // With no held shortcuts in the plan, Bind is the one step that is not a refusal.
            if (plans[i].step != KeyStep::Bind) {
                print(stderr, QStringLiteral("not bound: ") + requestText(*plans[i].request) +
                                  QStringLiteral(": ") + plans[i].reason + kChooseAnother);
                printed[i].chord.reset();
                status = kExitFailure;
            }
        }
    }
    // The reason comes first when a known desktop's service or schema was not found; for other
    // desktops missing is empty and the sentence starts with the shortcuts.
    print(stdout, (missing.isEmpty() ? QString() : missing + QStringLiteral(": ")) +
                      QStringLiteral("the shortcuts of ") + desktop +
                      QStringLiteral(" cannot be written from here") +
                      (bind ? QStringLiteral("; add these to its configuration:")
                            : QStringLiteral("; remove what you added of these:")));
    printPlain(DesktopKeyLines(currentDesktop, printed, program));
    status = std::max(status, portalStatus);
    return status;
}

}  // namespace tovix
