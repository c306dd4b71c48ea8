#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/linux/GioHandles.h"

namespace tovix {

// Launches desktop entries through GIO. GIO expands the Exec= field codes
// itself (%f %F %u %U with the given URIs, each URI one argument) and
// spawns the resulting argument vector directly; no shell sees it.
class DesktopEntryLauncher {
  public:
    // Called once for every process the launch spawned, with its id.
    // Entries that are activated over D-Bus spawn nothing we could see.
    using StartedHandler = std::function<void(qint64 pid)>;

    // Launches the .desktop file with the URIs as its file arguments. False
    // when the file is not a valid desktop entry or the launch failed.
    static bool launchFile(const QString& desktopFile, const QStringList& uris,
                           const StartedHandler& started);
    // Launches an application GIO found (a default application, say).
    static bool launch(GAppInfo* application, const QStringList& uris,
                       const StartedHandler& started);
    // The URI GIO makes of one command-line argument: a URI stays as it is,
    // a path becomes a file URI, a relative one taken from the current
    // folder. Nothing else is interpreted (no ~, no variables).
    static QString uriForArgument(const QString& argument);
    // The file URI of an existing local path.
    static QString uriForPath(const QString& path);
};

}  // namespace tovix
