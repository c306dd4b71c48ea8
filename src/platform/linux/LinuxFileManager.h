#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <optional>

#include "platform/FileManager.h"

namespace tovix {

// Opens folders in the desktop's file manager: org.freedesktop.FileManager1
// ShowFolders on the session bus when a service owns that name or can be
// activated for it; otherwise the default application for inode/directory
// (through GIO), and failing that xdg-open, started directly. When the
// service answers the call with an error, the folder is handed to the
// same fallbacks.
class LinuxFileManager final : public FileManager {
  public:
    static constexpr const char* kService = "org.freedesktop.FileManager1";
    static constexpr const char* kPath = "/org/freedesktop/FileManager1";

    // Uses the session bus, connected at the first folder shown.
    LinuxFileManager() = default;
    // Uses the given bus (tests hand a private one).
    explicit LinuxFileManager(const QDBusConnection& bus);

    bool showFolder(const QString& folder) override;

    // Opens the folder without the file-manager service. False when no
    // default application and no xdg-open exists, or the start failed.
    static bool openWithoutService(const QString& folder);

  private:
    QDBusConnection bus();

    std::optional<QDBusConnection> bus_;
    // Parent of the watchers of calls not answered yet.
    QObject pendingCalls_;
};

// Whether the bus has a service for the name, running or activatable.
bool busServiceAvailable(QDBusConnection& bus, const QString& name);

}  // namespace tovix
