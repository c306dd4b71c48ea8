// The main window's placement: after moves, on display changes, off the
// taskbar; and its handler of the hooked window messages.
#include <cmath>

#include "forms/MainWindowHost.h"
#include "forms/MoveRules.h"
#include "forms/ScreenArea.h"
#include "hook/WindowMessage.h"
#include "hook/WindowPos.h"
#include "mainwindow/HotKeyMainWindow.h"
#include "mainwindow/TaskBarLookup.h"
#include "mainwindow/frmMain.h"
#include "platform/Platform.h"
#include "settings/SettingsRecords.h"

namespace tovix {

namespace {
// How often a display change repeats an assignment the window does not
// read back at once.
constexpr int kAssignmentRepeats = 4;
}  // namespace

// Looks the panel up afresh on each call, handing FindTaskBar the last handle and storing the
// result in hWndTaskBar_, where 0 means no panel. Form_Moved and the drag code read that field
// before they call here.
std::optional<TwipsRect> frmMain::TaskBarRect() {
    hWndTaskBar_ = FindTaskBar(platform_.desktop, hWndTaskBar_);
    if (hWndTaskBar_ == 0) {
        return std::nullopt;
    }
    return TaskBarRectTwips(platform_.desktop, hWndTaskBar_, scale_);
}

TwipsRect frmMain::WindowRect() const {
    return frame_.Rect();
}

void frmMain::AvoidTaskBar(TwipsPoint& position, TwipsSize size) {
    const TwipsSize screen{ScreenWidth(), ScreenHeight()};
    // The tovix:: prefix reaches the free function; without it the name would find this member and
    // its different parameters.
    tovix::AvoidTaskBar(position, size, screen, TaskBarRect());
}

void frmMain::PlaceBesideMainWindow(TwipsPoint& position, TwipsSize size) {
    const TwipsSize screen{ScreenWidth(), ScreenHeight()};
    tovix::PlaceBesideMainWindow(position, size, screen, WindowRect(), TaskBarRect());
}

void frmMain::Form_Moved() {
    const bool haveTaskBar = hWndTaskBar_ != 0;
    const bool DoNotMove = records_.view.DoNotMove == 1;
    TwipsPoint position;
    if (const auto area = MonitorAreaOf(platform_.monitors.monitors(), WindowRect())) {
        // On the monitor it stands on, clear of that monitor's panel.
        position = FormMovedPositionOn(*area, {Left(), Top()}, {Width(), Height()}, haveTaskBar,
                                       DoNotMove);
    } else {
        const TwipsSize screen{ScreenWidth(), ScreenHeight()};
        const std::optional<TwipsRect> bar = haveTaskBar ? TaskBarRect() : std::nullopt;
        position = FormMovedPosition({Left(), Top()}, {Width(), Height()}, screen, haveTaskBar,
                                     DoNotMove, bar);
    }
    WindowPos::SetWindowPos(this, WindowPos::HWND_TOP, scale_.toPixelsX(position.left),
                            scale_.toPixelsY(position.top), 0, 0,
                            WindowPos::SWP_NOZORDER | WindowPos::SWP_NOSIZE |
                                WindowPos::SWP_NOACTIVATE | WindowPos::SWP_SHOWWINDOW);
    lastPlaced_ = WindowRect();
}

void frmMain::ChengeDisplaySetting(std::int16_t width, std::int16_t height) {
    const TwipsSize oldScreen{ScreenWidth(), ScreenHeight()};
    const TwipsSize newScreen{scale_.toTwipsX(width), scale_.toTwipsY(height)};
    // A change of height alone moves nothing.
    if (oldScreen.width == newScreen.width) {
        return;
    }
    if (oldScreen.width < newScreen.width) {
        if (const auto top = GrownDisplayTop(Top(), oldScreen, newScreen)) {
            // Stops as soon as the position reads back as wanted, and gives up after four tries.
            for (int i = 0; i < kAssignmentRepeats && Top() != *top; ++i) {
                MoveTwips(Left(), *top);
            }
        }
        if (const auto left = GrownDisplayLeft(Left(), oldScreen, newScreen)) {
            for (int i = 0; i < kAssignmentRepeats && Left() != *left; ++i) {
                MoveTwips(*left, Top());
            }
        }
    }
    // Left() and Top() are read again here, so the fit starts from wherever the moves above left
    // the window.
    const TwipsPoint position = FitAfterDisplayChange({Left(), Top()}, {Width(), Height()},
                                                      oldScreen, newScreen, TaskBarRect());
    MoveTwips(Left(), position.top);
    MoveTwips(position.left, Top());
}

void frmMain::oHookMessage_WindowProc(qint32 hWnd, qint32 uMsg, qint32 wParam, qint32 lParam) {
    (void)hWnd;
    if (bDisplayChanging) {
        return;
    }
    switch (uMsg) {
        case WindowMessage::WM_MOVE:
            if (bInMove) {
                break;
            }
            // On several monitors a move the program did not ask for may be
            // the window manager's answer to a monitor that went before the
            // program heard of it: the window then follows the monitors from
            // where the program had placed it.
            if (lastMonitors_.size() > 1 && platform_.monitors.recheck() &&
                platform_.monitors.monitors() != lastMonitors_) {
                MonitorsChanged();
                break;
            }
            bInMove = true;
            Form_Moved();
            bInMove = false;
            break;
        case WindowMessage::WM_DISPLAYCHANGE: {
            // On several monitors the primary one's size is not the
            // desktop's: the monitors' own watch follows the change.
            if (SeveralMonitors()) {
                break;
            }
            bDisplayChanging = true;
            const auto h = static_cast<qint32>(std::floor(lParam / 65536.0));
            const qint32 w = lParam - h * 65536;
            ChengeDisplaySetting(static_cast<std::int16_t>(w), static_cast<std::int16_t>(h));
            bDisplayChanging = false;
            break;
        }
        case WindowMessage::WM_EXITSIZEMOVE:
            Form_Moved();
            break;
        case WindowMessage::WM_HOTKEY: {
            HotKeyMainWindow target(*this, host_.CommandInput(), platform_.formWindows);
            HandleHotKey(wParam, hotKeyTime_, target);
            break;
        }
        default:
            break;
    }
}

}  // namespace tovix
