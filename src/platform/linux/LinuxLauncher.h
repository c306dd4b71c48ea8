#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <set>

#include "platform/FileManager.h"
#include "platform/Launcher.h"
#include "platform/linux/GioHandles.h"
#include "platform/linux/WindowShowState.h"
#include "platform/linux/X11Connection.h"

namespace tovix {

// Starting programs and opening files on Linux, never through a shell:
// - an executable regular file is started directly, the parameters split
//   into arguments the way QProcess::splitCommand splits a command line
//   (blanks separate, double quotes group, nothing is expanded);
// - a .desktop file is launched as a desktop entry, each split parameter
//   one file or URI argument;
// - a folder goes to the file manager;
// - any other existing file opens in the default application of its
//   content type, with the file as its one argument (documents take no
//   parameters);
// - a text that names no file but is a URI ("https://...") opens in the
//   default application of its scheme.
// The show state is applied to the first new window of every process we
// started and know the id of.
class LinuxLauncher final : public Launcher {
  public:
    // `x11` may be null or disconnected: then show states are not applied.
    LinuxLauncher(FileManager& fileManager, const X11Connection* x11);

    bool startProgram(const QString& program, const QStringList& arguments,
                      ShowState state) override;
    bool open(const QString& target, const QString& parameters, ShowState state) override;
    bool hasAssociation(const QString& file) const override;
    bool openUri(const QString& uri, ShowState state) override;
    bool hasUriHandler(const QString& scheme) const override;

    // The arguments a parameters text stands for.
    static QStringList splitParameters(const QString& parameters);
    // Whether the open request goes to desktop-entry launching.
    static bool isDesktopEntry(const QString& path);

  private:
    // Watches for the first new window of a process about to be started.
    // Made before the start, handed the process id after it.
    class ShowStateRequest {
      public:
        ShowStateRequest(LinuxLauncher& launcher, ShowState state);
        void started(qint64 pid) const;

      private:
        LinuxLauncher& launcher_;
        ShowState state_;
        std::set<xcb_window_t> windowsBefore_;
    };

    bool launchDesktopEntry(const QString& file, const QString& parameters, ShowState state);
    bool openDocument(const QString& file, ShowState state);
    bool launch(GAppInfo* application, const QStringList& uris, ShowState state);
    bool showStatesApply(ShowState state) const;
    const WindowShowState::ServerSupport& serverSupport();

    FileManager& fileManager_;
    const X11Connection* x11_;
    std::optional<WindowShowState::ServerSupport> serverSupport_;
    // Parent of the show-state watchers still running; they go with it.
    QObject watchers_;
};

}  // namespace tovix
