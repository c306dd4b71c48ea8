// Files dropped on the main window: on a launcher position (run the slot's
// command word with the file, or register the file in an empty slot) and
// on the background (the file typed into the command input window).
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSysInfo>
#include <QTimer>

#include "engine/CommandRunner.h"
#include "forms/CommandInputPort.h"
#include "forms/DialogPort.h"
#include "forms/DropRelay.h"
#include "forms/FileDrops.h"
#include "forms/MainWindowHost.h"
#include "forms/ModalGuard.h"
#include "mainwindow/PictureBox.h"
#include "mainwindow/frmMain.h"
#include "platform/MessageBoxes.h"
#include "settings/SettingsStore.h"
#include "settings/UserCommandTable.h"

namespace tovix {

bool frmMain::TakesDrops() const {
    // Like every other input, drops wait while a modal dialog is up.
    return modalDepth_ == 0 && !closing_ && !unloaded_;
}

void frmMain::CreateDropTargets() {
    // The background: these controls and the window's own surface. The
    // other tool buttons, the launcher's containers, page controls and
    // labels take no drops, so a drop there does not reach the surface.
    const auto always = [this](QPoint) { return TakesDrops(); };
    for (QWidget* control :
         {static_cast<QWidget*>(cmdLancher), static_cast<QWidget*>(cmdSetUP),
          static_cast<QWidget*>(comboLanchPage), static_cast<QWidget*>(LabelDrag_[0]),
          static_cast<QWidget*>(LabelDrag_[1])}) {
        auto* relay = new DropRelay(control, always);
        connect(relay, &DropRelay::fileDropped, this, &frmMain::FileDropPath);
        connect(relay, &DropRelay::unusableFileDropped, this, &frmMain::RefuseUnusableDrop);
    }
    auto* surface =
        new DropRelay(this, [this](QPoint p) { return TakesDrops() && childAt(p) == nullptr; });
    connect(surface, &DropRelay::fileDropped, this, &frmMain::FileDropPath);
    connect(surface, &DropRelay::unusableFileDropped, this, &frmMain::RefuseUnusableDrop);
}

void frmMain::RefuseUnusableDrop(const QString& shown) {
    // After the drop, from the event loop: the program the file came from
    // is not kept waiting for the message box.
    QTimer::singleShot(0, this, [this, shown] {
        if (!TakesDrops()) {
            return;
        }
        const ModalGuard modal(*this, ModalGuard::kKeepCornerWatcher);
        messages_.messageBox(UnusableDropMessage(shown), MessageIcon::Exclamation,
                             kApplicationTitle);
    });
}

void frmMain::WatchLauncherDrops(QWidget* control, int index, bool compact, bool isButton) {
    auto* relay = new DropRelay(control, [this](QPoint) { return TakesDrops(); });
    connect(relay, &DropRelay::unusableFileDropped, this, &frmMain::RefuseUnusableDrop);
    // What a drop on a position does (a modal dialog, a run that may show
    // messages) runs once the drop itself is over, so the program the file
    // came from is not kept waiting for the drop's end.
    connect(relay, &DropRelay::fileDropped, this,
            [this, index, compact, isButton](const QString& file) {
                QTimer::singleShot(0, this, [this, index, compact, isButton, file] {
                    if (!TakesDrops()) {
                        return;
                    }
                    if (isButton) {
                        cmdLanch_OLEDragDrop(index, file);
                    } else {
                        pictureAppIcon_OLEDragDrop(index, file, compact);
                    }
                });
            });
}

// ---------------------------------------------------------------------------
// Drops on a launcher position

void frmMain::cmdLanch_OLEDragDrop(int i, const QString& file) {
    const QPushButton* button = cmdLanch_[static_cast<std::size_t>(i)];
    if (!button) {
        return;
    }
    const int n = UserCommandNumber(LanchPage_, i);
    if (button->text() == EmptySlotCaption) {
        OpenRegistration(RegistrationRequest{n, {}, {}, file});
    } else {
        RunSlotWithFile(n, file, false);
    }
}

void frmMain::pictureAppIcon_OLEDragDrop(int i, const QString& file, bool compact) {
    const int n = UserCommandNumber(LanchPage_, i);
    if (SlotTitle(n).isEmpty()) {
        OpenRegistration(RegistrationRequest{n, {}, {}, file});
    } else {
        RunSlotWithFile(n, file, compact);
    }
}

void frmMain::RunSlotWithFile(int n, const QString& file, bool compact) {
    const QString word = store_.ReadSetting(UserCommandSection(n), UserCommandCmdKey(n), QString());
    runner_.RunCommand(DropCommandLine(word, file), 0, 0);
    // After a run from a compact icon the window goes to standby and then
    // hides: hidden first, the switch's move would show it again.
    if (compact && !unloaded_) {
        AfterRun();
    }
}

// ---------------------------------------------------------------------------
// Drops on the background

void frmMain::FileDrop(const QMimeData& data) {
    const std::optional<DropFile> file = FirstDroppedFile(data, QSysInfo::machineHostName());
    if (!file) {
        return;
    }
    if (!file->usable) {
        RefuseUnusableDrop(file->path);
        return;
    }
    FileDropPath(file->path);
}

void frmMain::FileDropPath(const QString& file) {
    // Typed at the end of the line, nothing in between; nothing runs.
    CommandInputPort& input = host_.CommandInput();
    input.Show();
    input.SetInputText(input.InputText() + file);
}

}  // namespace tovix
