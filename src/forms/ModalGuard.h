#pragma once

#include "forms/MainWindowPort.h"

namespace tovix {

// Held by every opener of a modal dialog for as long as the dialog is up:
// the main window leaves the topmost band, and when the guard ends the
// topmost settings of the main and command windows come back. The tool
// buttons also stop the corner watcher meanwhile, so that parking the
// pointer in a corner brings nothing while their dialog is up. Guards nest:
// only the outermost one changes the window order. A guard may outlive the
// main window's unload; the watcher then stays stopped.
//
//   {
//       const ModalGuard modal(main, ModalGuard::kStopCornerWatcher);
//       dialogs.ShowSettings(false);
//   }
//   main.RenewalLanchBotton();
class ModalGuard {
  public:
    static constexpr bool kStopCornerWatcher = true;
    static constexpr bool kKeepCornerWatcher = false;

    ModalGuard(MainWindowPort& main, bool stopCornerWatcher)
        : main_(main), stopCornerWatcher_(stopCornerWatcher) {
        main_.BeginModal(stopCornerWatcher_);
    }
    ~ModalGuard() { main_.EndModal(stopCornerWatcher_); }
    ModalGuard(const ModalGuard&) = delete;
    ModalGuard& operator=(const ModalGuard&) = delete;

  private:
    MainWindowPort& main_;
    const bool stopCornerWatcher_;
};

}  // namespace tovix
