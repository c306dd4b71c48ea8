/*
 * Decides before Qt starts whether the launcher has to be steered to the xcb platform.
 * ApplyWaylandSessionChoice gathers the environment and the arguments into SessionFacts,
 * ChooseToolkitPlatform turns them into a choice without side effects, and the choice is then
 * carried out: message first, then the exit status or the environment variable. It has to run
 * before the QApplication is made, because Qt picks its platform there.
 */
#include "app/WaylandSession.h"

#include <cstdio>

namespace tovix {
namespace {

// The part before the first equals sign is compared, so "-platform xcb" and "-platform=xcb" both
// count. Arguments after "--" are not options and are not looked at.
bool platformOptionGiven(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--")) {
            break;
        }
        const QString option = argument.section(u'=', 0, 0);
        if (option == QLatin1String("-platform") || option == QLatin1String("--platform")) {
            return true;
        }
    }
    return false;
}

}  // namespace

PlatformChoice ChooseToolkitPlatform(const SessionFacts& facts) {
    PlatformChoice choice;
    choice.wayland =
        facts.sessionType == QLatin1String("wayland") || !facts.waylandDisplay.isEmpty();
    if (!choice.wayland) {
        return choice;
    }
    const bool userChose = !facts.qpaPlatform.isEmpty() || platformOptionGiven(facts.arguments);
    choice.selectXcb = !userChose;
    // A prefix test, so a value that goes on after "xcb" counts as xcb too.
    const bool onXcb = !userChose || facts.qpaPlatform.startsWith(QLatin1String("xcb"));
    if (onXcb && facts.display.isEmpty()) {
        choice.noXServer = true;
        choice.message = QStringLiteral(
            "tovixlanch: this Wayland session has no X server (DISPLAY is not set); the launcher "
            "runs through XWayland: start the session with XWayland\n");
        return choice;
    }
    choice.message = QStringLiteral(
        "tovixlanch: Wayland session: the launcher runs through XWayland. Its windows, the screen "
        "corners over its own windows and the requests (tovixlanch --show-hide, --switch-type, "
        "--command-input, --run) work; its CTRL+ALT hot keys reach it only while one of its "
        "windows has the focus. For keys that work everywhere, run once: tovixlanch "
        "--bind-desktop-keys\n");
    if (!onXcb) {
        choice.message += QStringLiteral("tovixlanch: QT_QPA_PLATFORM=") + facts.qpaPlatform +
                          QStringLiteral(
                              ": on a platform other than xcb the launcher's X11 parts "
                              "(hot keys, panel, corners) do not work\n");
    }
    return choice;
}

std::optional<int> ApplyWaylandSessionChoice(int argc, char** argv) {
    SessionFacts facts;
    facts.sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
    facts.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    facts.display = qEnvironmentVariable("DISPLAY");
    facts.qpaPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i) {
        facts.arguments.push_back(QString::fromLocal8Bit(argv[i]));
    }
    const PlatformChoice choice = ChooseToolkitPlatform(facts);
    if (!choice.message.isEmpty()) {
        // Printed before the status is looked at, so that the user also learns why a start without
        // an X server ends.
        std::fputs(choice.message.toUtf8().constData(), stderr);
    }
    if (choice.noXServer) {
        return 1;
    }
    if (choice.selectXcb) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    return std::nullopt;
}

}  // namespace tovix
