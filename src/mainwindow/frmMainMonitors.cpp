// The main window on a desktop of several monitors: the screen a rectangle
// stands on, the corners that recall the window, and following the
// monitors and the panels while the program runs.
#include <QApplication>
#include <algorithm>

#include "forms/CommandInputPort.h"
#include "forms/MainWindowHost.h"
#include "forms/MoveRules.h"
#include "hook/WindowMessageSource.h"
#include "hook/WindowPos.h"
#include "mainwindow/frmMain.h"
#include "platform/Platform.h"
#include "settings/SettingsRecords.h"

namespace tovix {

namespace {

std::vector<MonitorPlace> Places(const std::vector<Monitor>& monitors, const TwipsScale& scale) {
    std::vector<MonitorPlace> places;
    for (const Monitor& monitor : monitors) {
        const ScreenArea area = MonitorArea(monitor, scale);
        places.push_back({monitor.identity, AreaRect(area)});
    }
    return places;
}

}  // namespace

WinRect frmMain::PixelRect(const TwipsRect& rect) const {
    return {scale_.toPixelsX(rect.left), scale_.toPixelsY(rect.top), scale_.toPixelsX(rect.right),
            scale_.toPixelsY(rect.bottom)};
}

TwipsRect frmMain::WindowRectOnTheServer() const {
    if (const auto r = platform_.desktop.windowRect(static_cast<WindowHandle>(winId()))) {
        return {scale_.toTwipsX(r->left), scale_.toTwipsY(r->top), scale_.toTwipsX(r->right),
                scale_.toTwipsY(r->bottom)};
    }
    return WindowRect();
}

ScreenArea frmMain::OneScreenArea() {
    return {{}, {ScreenWidth(), ScreenHeight()}, TaskBarRect()};
}

std::optional<ScreenArea> frmMain::MonitorAreaOf(const std::vector<Monitor>& monitors,
                                                 const TwipsRect& rect) const {
    if (monitors.size() <= 1) {
        return std::nullopt;
    }
    const std::vector<WinRect> rects = MonitorRects(monitors);
    return MonitorArea(monitors[MonitorOfRect(rects, PixelRect(rect)).value_or(0)], scale_);
}

bool frmMain::SeveralMonitors() const {
    return platform_.monitors.monitors().size() > 1;
}

ScreenArea frmMain::ScreenAreaOf(const TwipsRect& rect) {
    if (const auto area = MonitorAreaOf(platform_.monitors.monitors(), rect)) {
        return *area;
    }
    return OneScreenArea();
}

ScreenArea frmMain::MainScreenArea() {
    if (isVisible()) {
        return ScreenAreaOf(WindowRect());
    }
    const std::vector<Monitor> monitors = platform_.monitors.monitors();
    if (monitors.size() <= 1) {
        return OneScreenArea();
    }
    const std::vector<WinRect> rects = MonitorRects(monitors);
    const std::size_t at = MonitorOfPoint(rects, platform_.cursor.cursorPos()).value_or(0);
    return MonitorArea(monitors[at], scale_);
}

frmMain::CornerDesktop frmMain::CornerDesktopNow(PixelSize screen, TwipsSize screenTwips) const {
    CornerDesktop desktop;
    const std::vector<Monitor> monitors = platform_.monitors.monitors();
    if (monitors.size() <= 1) {
        const WinRect whole{0, 0, screen.width, screen.height};
        desktop.zones = CornerZones({&whole, 1}, 0);
        desktop.monitors = {TwipsRect{0, 0, screenTwips.width, screenTwips.height}};
        return desktop;
    }
    desktop.several = true;
    const std::vector<WinRect> rects = MonitorRects(monitors);
    desktop.zones = CornerZones(rects, MonitorOfRect(rects, PixelRect(WindowRect())));
    for (const Monitor& monitor : monitors) {
        desktop.monitors.push_back(AreaRect(MonitorArea(monitor, scale_)));
    }
    return desktop;
}

void frmMain::WatchMonitors() {
    lastMonitors_ = platform_.monitors.monitors();
    platform_.monitors.setChangeListener([this] {
        MonitorsChanged();
        // The corners the pointer watch follows are the monitors' now.
        PlanNextTick();
    });
}

void frmMain::PlaceOnTheDesktop() {
    if (isVisible()) {
        Form_Moved();
        return;
    }
    // Hidden: placed by the same rules, and left hidden (a move would run
    // Form_Moved through the hook, which shows the window).
    const bool haveTaskBar = hWndTaskBar_ != 0;
    const bool DoNotMove = records_.view.DoNotMove == 1;
    const ScreenArea area = ScreenAreaOf(WindowRect());
    const TwipsPoint position =
        FormMovedPositionOn(area, {Left(), Top()}, {Width(), Height()}, haveTaskBar, DoNotMove);
    const bool wasInMove = std::exchange(bInMove, true);
    MoveTwips(position.left, position.top);
    bInMove = wasInMove;
}

void frmMain::MonitorsChanged() {
    if (!TakesRequests() || bInMove || bDisplayChanging) {
        return;
    }
    std::vector<Monitor> now = platform_.monitors.monitors();
    if (now == lastMonitors_) {
        return;
    }
    const std::vector<Monitor> before = std::exchange(lastMonitors_, now);
    const bool oneScreenBefore = before.size() <= 1;
    const bool oneScreenNow = now.size() <= 1;
    // With one monitor all along, a new size of the screen is the display
    // change's (WM_DISPLAYCHANGE), told here too where the toolkit does not
    // follow it; a panel that came, went or moved is followed here.
    if (oneScreenBefore && oneScreenNow && !before.empty() && !now.empty() &&
        before.front().rect != now.front().rect) {
        const WinRect& screen = now.front().rect;
        WindowMessageSource::TellScreenSize(QSize(screen.width(), screen.height()));
        return;
    }
    // Where the window stands by the X server: the toolkit's own idea of it
    // may have followed a monitor it saw go already, without a move.
    const MonitorFollow follow = FollowMonitors(Places(before, scale_), Places(now, scale_),
                                                WindowRectOnTheServer(), lastPlaced_, displaced_);
    displaced_ = follow.memory;
    if (follow.step != MonitorFollow::Step::Stay) {
        const bool wasInMove = std::exchange(bInMove, true);
        MoveTwips(follow.moveTo.left, follow.moveTo.top);
        bInMove = wasInMove;
    }
    PlaceOnTheDesktop();
    // Where the program has just asked the window to be: the X server may
    // not have it there yet (the window manager takes the request in its
    // own time), and reading it back now would remember the old place.
    lastPlaced_ = WindowRect();
    if (follow.step == MonitorFollow::Step::MoveOff && follow.from) {
        displaced_ = DisplacedWindow{
            follow.from->monitor, follow.from->before, {lastPlaced_->left, lastPlaced_->top}};
    }
    host_.CommandInput().FormMoved();
    PullOtherWindowsOffGoneMonitors(before, now);
}

void frmMain::PullOtherWindowsOffGoneMonitors(const std::vector<Monitor>& before,
                                              const std::vector<Monitor>& now) {
    std::vector<TwipsRect> gone;
    for (const Monitor& monitor : before) {
        const bool still = std::any_of(now.begin(), now.end(),
                                       [&](const Monitor& m) { return m.rect == monitor.rect; });
        if (!still) {
            gone.push_back(AreaRect(MonitorArea(monitor, scale_)));
        }
    }
    if (gone.empty()) {
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window == this || !window->isVisible() || type == Qt::Popup || type == Qt::ToolTip ||
            type == Qt::Desktop) {
            continue;
        }
        const QRect r = window->frameGeometry();
        const TwipsRect rect{scale_.toTwipsX(r.left()), scale_.toTwipsY(r.top()),
                             scale_.toTwipsX(r.left() + r.width()),
                             scale_.toTwipsY(r.top() + r.height())};
        if (const auto to = PulledOffGoneMonitors(ScreenAreaOf(rect), rect, gone)) {
            window->move(scale_.toPixelsX(to->left), scale_.toPixelsY(to->top));
        }
    }
}

}  // namespace tovix
