#pragma once

#include <functional>

#include "windows/CommandInputHost.h"

namespace tovix {

class Desktop;
class frmMain;

// The command input window's host in the program: the main window, and the
// file picker and the main window's file drop once the program provides
// them (until then browsing picks nothing and drops do nothing).
class CommandInputOnMainWindow final : public CommandInputHost {
  public:
    CommandInputOnMainWindow(frmMain& main, const Desktop& desktop);

    std::function<QString(const QString& pattern)> pickFile;
    std::function<void(const QMimeData& data)> fileDrop;

    TwipsScale Scale() override;
    TwipsSize ScreenSize() override;
    TwipsRect MainWindowRect() override;
    bool TaskBarKnown() override;
    std::optional<TwipsRect> TaskBar() override;
    void SetInputButtonBorder(int borderStyle) override;
    void SetFormsTopMost() override;
    void MakeMainWindowTopMost() override;
    QString PickFile(const QString& pattern) override;
    void FileDrop(const QMimeData& data) override;

  private:
    frmMain& main_;
    const Desktop& desktop_;
};

}  // namespace tovix
