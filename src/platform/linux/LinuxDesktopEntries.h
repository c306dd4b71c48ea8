#pragma once

#include <QHash>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/DesktopEntries.h"
#include "platform/linux/GioHandles.h"

namespace tovix {

// Desktop entries read with GLib's key-file parser, installed applications
// listed by GIO (GDesktopAppInfo: the XDG data folders, entry ids counted
// once, Hidden, NoDisplay, OnlyShowIn/NotShowIn and TryExec), and changes
// heard from GIO's own watch of the applications folders (GAppInfoMonitor,
// in the main context of the thread that asked: the user interface's).
class LinuxDesktopEntries : public DesktopEntries {
  public:
    LinuxDesktopEntries();
    ~LinuxDesktopEntries() override;
    LinuxDesktopEntries(const LinuxDesktopEntries&) = delete;
    LinuxDesktopEntries& operator=(const LinuxDesktopEntries&) = delete;

    QString IconName(const QString& desktopFile) const override;
    std::vector<DesktopApplication> InstalledApplications() const override;
    std::optional<DesktopApplication> ReadApplication(const QString& desktopFile) const override;
    QString IconOfProgram(const QString& programPath) const override;
    std::uint64_t ListingGeneration() const override { return generation_; }
    void WatchInstalledApplications(std::function<void()> changed) override;

  private:
    static void MonitorChanged(GAppInfoMonitor* monitor, gpointer self);

    GObjectPtr<GAppInfoMonitor> monitor_;
    gulong handler_ = 0;
    std::function<void()> changed_;
    // What each listed file read as, by its path, with the file's stamp:
    // a file unchanged since is not read again (its program is looked for
    // on PATH again all the same). Touched by one listing at a time.
    struct Parsed {
        qint64 size = -1;
        qint64 modified = 0;  // nanoseconds
        quint64 inode = 0;
        std::optional<DesktopApplication> application;
    };
    mutable std::mutex parsedLock_;
    mutable QHash<QString, Parsed> parsed_;
    // The icons of the programs the last listing's applications run.
    mutable std::mutex programIconsLock_;
    mutable QHash<QString, QString> programIcons_;
    mutable std::atomic<std::uint64_t> generation_{0};
};

}  // namespace tovix
