// The main window's tool buttons (hover, press and release, and what each
// one does), and dragging the window by its drag labels.
#include <QLabel>
#include <QPointer>

#include "forms/CommandInputPort.h"
#include "forms/DialogPort.h"
#include "forms/MainWindowHost.h"
#include "forms/ModalGuard.h"
#include "forms/MoveRules.h"
#include "forms/ScreenArea.h"
#include "hook/MoveLoop.h"
#include "hook/WindowPos.h"
#include "mainwindow/MouseRelay.h"
#include "mainwindow/PictureBox.h"
#include "mainwindow/frmMain.h"
#include "platform/Platform.h"
#include "settings/SettingsRecords.h"

namespace tovix {

namespace {
MouseRelay* RelayOf(QWidget* control) {
    return control->findChild<MouseRelay*>(QString(), Qt::FindDirectChildrenOnly);
}
}  // namespace

std::array<PictureBox*, 8> frmMain::ToolButtons() const {
    return {cmdExplorer, cmdAppReSet, cmdSetUP, cmdInput, cmdHelp, cmdDelay, cmdLancher, cmdHide};
}

bool frmMain::WindowRunning() const {
    return !unloaded_ && !closing_;
}

void frmMain::ConnectToolButtons() {
    for (PictureBox* tool : ToolButtons()) {
        MouseRelay* relay = RelayOf(tool);
        connect(relay, &MouseRelay::moved, this, [this, tool](Qt::MouseButtons buttons, QPoint) {
            ToolButton_MouseMove(tool, buttons);
        });
        connect(relay, &MouseRelay::pressed, this, [this, tool](Qt::MouseButton button, QPoint) {
            ToolButton_MouseDown(tool, button);
        });
        connect(relay, &MouseRelay::released, this,
                [this, tool](Qt::MouseButton button, QPoint position) {
                    ToolButton_MouseUp(tool, button, position);
                });
    }
    for (int i = 0; i < 2; ++i) {
        MouseRelay* relay = RelayOf(LabelDrag_[static_cast<std::size_t>(i)]);
        connect(relay, &MouseRelay::moved, this, [this](Qt::MouseButtons buttons, QPoint) {
            if (buttons == Qt::NoButton) {
                ResetHighlight();
            }
        });
        connect(relay, &MouseRelay::pressed, this,
                [this, i](Qt::MouseButton button, QPoint p) { LabelDrag_MouseDown(i, button, p); });
    }
    connect(RelayOf(labelAppName), &MouseRelay::moved, this,
            [this](Qt::MouseButtons buttons, QPoint) {
                if (buttons == Qt::NoButton) {
                    ResetHighlight();
                }
            });
}

// ---------------------------------------------------------------------------
// Hover, press and release

void frmMain::ToolButton_MouseMove(PictureBox* button, Qt::MouseButtons buttons) {
    if (buttons != Qt::NoButton) {
        return;
    }
    // The command input button only clears the others: its border is the
    // command input window's.
    if (button == cmdInput) {
        ResetIconBorder();
        ResetToolButtonBorder();
        return;
    }
    // No launcher icon stays lit; the settings button clears them only when
    // it lights up itself.
    if (button != cmdSetUP) {
        ResetIconBorder();
    }
    if (button->BorderStyle() == 0) {
        return;  // lit already
    }
    if (button == cmdSetUP) {
        ResetIconBorder();
    }
    // This one lights up, the others get their border back. The hide button
    // never lights up while hiding is impossible.
    ResetToolButtonBorder();
    if (button != cmdHide || cmdHideShowsHide_) {
        button->setBorderStyle(0);
    }
}

void frmMain::ToolButton_MouseDown(PictureBox* button, Qt::MouseButton mouseButton) {
    if (button == cmdInput) {
        return;
    }
    if (mouseButton == Qt::LeftButton) {
        // The pressed look.
        if (button != cmdHide || cmdHideShowsHide_) {
            button->setBorderStyle(1);
        }
    } else if (mouseButton == Qt::RightButton && button == cmdExplorer) {
        PopupMenu(popupDrive);
    }
}

void frmMain::ToolButton_MouseUp(PictureBox* button, Qt::MouseButton mouseButton, QPoint position) {
    if (mouseButton != Qt::LeftButton) {
        return;
    }
    // Only a release over the button (its edges included) acts.
    const bool inside = position.x() >= 0 && position.x() <= button->width() && position.y() >= 0 &&
                        position.y() <= button->height();
    if (!inside) {
        return;
    }
    if (button == cmdExplorer) {
        cmdExplorer_Click();
    } else if (button == cmdAppReSet) {
        cmdAppReSet_Click();
    } else if (button == cmdSetUP) {
        cmdSetUP_Click();
    } else if (button == cmdInput) {
        cmdInput_Click();
    } else if (button == cmdHelp) {
        cmdHelp_Click();
    } else if (button == cmdDelay) {
        cmdDelay_Click();
    } else if (button == cmdLancher) {
        cmdLancher_Click();
    } else if (button == cmdHide) {
        cmdHide_Click();
    }
}

// ---------------------------------------------------------------------------
// What each button does

void frmMain::cmdExplorer_Click() {
    cmdExplorer->setBorderStyle(0);
    // The home folder in the desktop's file manager; a refusal shows nothing.
    platform_.fileManager.showFolder(platform_.folders.homeFolder());
}

// The dialogs: the corner watcher stops and the main window leaves the
// topmost band while the dialog is up; both come back once it has closed,
// unless the window unloaded meanwhile.
void frmMain::cmdAppReSet_Click() {
    {
        const ModalGuard modal(*this, ModalGuard::kStopCornerWatcher);
        host_.Dialogs().ShowOrganiser(true);
    }
    if (WindowRunning() && WindowMode_ == kWindowModeLauncher) {
        RenewalLanchBotton();
    }
}

void frmMain::cmdSetUP_Click() {
    const ModalGuard modal(*this, ModalGuard::kStopCornerWatcher);
    host_.Dialogs().ShowSettings(false);
}

void frmMain::cmdHelp_Click() {
    const ModalGuard modal(*this, ModalGuard::kStopCornerWatcher);
    host_.Dialogs().ShowHelp(true);
}

void frmMain::cmdInput_Click() {
    // The button's border says whether the command input window is open.
    if (cmdInput->BorderStyle() == 1) {
        host_.CommandInput().Unload();
    } else {
        host_.CommandInput().Show();
    }
}

void frmMain::cmdDelay_Click() {
    ChangeWindowType(kWindowModeStandby, false);
}

void frmMain::cmdLancher_Click() {
    if (WindowMode_ == kWindowModeStandby) {
        ChangeWindowType(kWindowModeLauncher, false);
        RenewalLanchBotton();
    } else if (WindowMode_ == kWindowModeLauncher) {
        ChangeWindowType(kWindowModeStandby, false);
    }
}

void frmMain::cmdHide_Click() {
    // Only while a corner or the hot key can bring the window back.
    if (records_.view.MouseView != 1 && records_.hotKey.USE_HOTKEY_VIEWMODE != 1) {
        return;
    }
    WindowPos::SetWindowPos(
        this, WindowPos::HWND_BOTTOM, 0, 0, 0, 0,
        WindowPos::SWP_NOMOVE | WindowPos::SWP_NOSIZE | WindowPos::SWP_NOACTIVATE);
    hide();
}

// ---------------------------------------------------------------------------
// The drag labels

void frmMain::LabelDrag_MouseDown(int index, Qt::MouseButton button, QPoint position) {
    if (button == Qt::RightButton) {
        PopupMenu(popModeMenu);
        return;
    }
    if (button != Qt::LeftButton) {
        return;
    }
    // The window follows the pointer until the user lets go; the panel is
    // looked up once for the whole drag.
    // The press on the screen, from where the window stands: the toolkit's
    // own mapping of a frameless window to the screen can lag behind a move
    // the window manager has already made.
    const QPoint press =
        geometry().topLeft() + LabelDrag_[static_cast<std::size_t>(index)]->mapTo(this, position);
    const std::optional<TwipsRect> taskBar = hWndTaskBar_ != 0 ? TaskBarRect() : std::nullopt;
    const std::vector<Monitor> monitors = platform_.monitors.monitors();
    const QPointer<frmMain> alive(this);
    const MoveLoop::End end = MoveLoop::Run(this, platform_.formWindows, press,
                                            [this, &taskBar, &monitors](QPoint wanted) {
                                                return DragPosition(wanted, taskBar, monitors);
                                            });
    // Placed once more after the drag, unless the drag did not run or the
    // window went away meanwhile.
    if (!alive || !WindowRunning() || end == MoveLoop::End::NotStarted ||
        end == MoveLoop::End::WindowGone) {
        return;
    }
    Form_Moved();
}

QPoint frmMain::DragPosition(QPoint wanted, const std::optional<TwipsRect>& taskBar,
                             const std::vector<Monitor>& monitors) const {
    // On the screen and off the panel all along; the corner snap waits
    // for the drop. On several monitors, on the one holding most of the
    // window where the pointer asks for it, clear of that one's panel: the
    // window goes wherever the desktop reaches.
    const TwipsPoint asked{scale_.toTwipsX(wanted.x()), scale_.toTwipsY(wanted.y())};
    const TwipsSize size{Width(), Height()};
    const TwipsRect askedRect{asked.left, asked.top, asked.left + size.width,
                              asked.top + size.height};
    TwipsPoint kept;
    if (const auto area = MonitorAreaOf(monitors, askedRect)) {
        kept = FormMovedPositionOn(*area, asked, size, taskBar.has_value(), false);
    } else {
        kept = FormMovedPosition(asked, size, {ScreenWidth(), ScreenHeight()}, taskBar.has_value(),
                                 false, taskBar);
    }
    return {scale_.toPixelsX(kept.left), scale_.toPixelsY(kept.top)};
}

}  // namespace tovix
