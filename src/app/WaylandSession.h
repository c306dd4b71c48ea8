#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tovix {

// The launcher is an X11 program. In a Wayland session it runs through
// XWayland: Qt would pick its Wayland platform there where that is
// installed, so the launcher asks for the xcb platform, unless the user
// chose one (QT_QPA_PLATFORM, -platform).

struct SessionFacts {
    QString sessionType;     // XDG_SESSION_TYPE
    QString waylandDisplay;  // WAYLAND_DISPLAY
    QString display;         // DISPLAY
    QString qpaPlatform;     // QT_QPA_PLATFORM
    QStringList arguments;   // the command line, without the program's name
};

struct PlatformChoice {
    bool wayland = false;    // the session is a Wayland one
    bool selectXcb = false;  // set QT_QPA_PLATFORM=xcb before the toolkit starts
    bool noXServer = false;  // Wayland without XWayland: the launcher cannot run
    // What to say once on standard error (empty outside Wayland).
    QString message;
};

// Pure: decides from the facts.
PlatformChoice ChooseToolkitPlatform(const SessionFacts& facts);

// Reads the environment and argv, selects xcb where the choice says so and
// says what it has to say. A status to end with when the launcher cannot
// run (no X server in a Wayland session); nothing to go on.
std::optional<int> ApplyWaylandSessionChoice(int argc, char** argv);

}  // namespace tovix
