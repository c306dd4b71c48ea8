#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <optional>

#include "engine/EngineUi.h"
#include "engine/FileSearch.h"
#include "forms/FormFrame.h"

class QLabel;
class QPushButton;

namespace tovix {

class FormWindows;
class MainWindowPort;

// The window that shows a folder search running: the names sought, the
// folder being searched, and Cancel (Esc presses it). It is
// application-modal and shown without waiting, so while a search runs the
// other windows take no input; timers and hot keys still run. Its frame
// (its rectangle; it keeps no position) is the main window's when one is
// given.
//
// The walk visits thousands of folders a second. The window shows the
// folder at most once a frame and lets events run twice a frame, not twice
// a folder: a Cancel or Esc is seen within a frame, and showing the search
// costs the search almost nothing.
class frmSearchFile final : public QDialog, public SearchWindow {
    Q_OBJECT
  public:
    frmSearchFile(const FileSystem& files, PathSyntax syntax, MainWindowPort* main = nullptr,
                  FormWindows* windows = nullptr);
    ~frmSearchFile() override;

    std::int16_t SearchFile(const QString& lpszAppName, const QString& lpszSearchFolder,
                            std::int16_t nSearchRank, QString& lpszFullPathAppName) override;

    QLabel* labelSearchFileName = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;

  protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Command1_Click();
    void centreCancelButton();
    void showFolderWhenDue(const QString& folder);
    void letEventsRunWhenDue();
    void runEventPass();

    FileSearch search_;
    // The folder to show at the next event pass.
    QString pendingFolder_;
    bool folderPending_ = false;
    // Since the last event pass and the last label change; invalid before a
    // search's first.
    QElapsedTimer sincePass_;
    QElapsedTimer sinceLabel_;
    std::optional<FormFrame> frame_;
};

}  // namespace tovix
