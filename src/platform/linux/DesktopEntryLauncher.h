#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/linux/GioHandles.h"

namespace tovix {

class X11Connection;

// Launches desktop entries through GIO. GIO expands the Exec= field codes
// itself (%f %F %u %U with the given URIs, each URI one argument) and
// spawns the resulting argument vector directly; no shell sees it. The
// program starts in the entry's Path= or, without one, in the home folder
// (LaunchFolder), never in the launcher's current folder; with an X
// connection the launch carries startup notification
// (StartupNotification.h).
class DesktopEntryLauncher {
  public:
    // Called once for every process the launch spawned, with its id.
    // Entries that are activated over D-Bus spawn nothing we could see.
    using StartedHandler = std::function<void(qint64 pid)>;

    // Launches the .desktop file with the URIs as its file arguments. False
    // when the file is not a valid desktop entry or the launch failed.
    static bool launchFile(const QString& desktopFile, const QStringList& uris,
                           const StartedHandler& started, const X11Connection* x11 = nullptr);
    // Launches an application GIO found (a default application, say).
    static bool launch(GAppInfo* application, const QStringList& uris,
                       const StartedHandler& started, const X11Connection* x11 = nullptr);
    // The URI GIO makes of one command-line argument: a URI stays as it is,
    // a path becomes a file URI, a relative one taken from the current
    // folder. Nothing else is interpreted (no ~, no variables).
    static QString uriForArgument(const QString& argument);
    // The file URI of an existing local path.
    static QString uriForPath(const QString& path);
};

}  // namespace tovix
