// The main window's timer: the screen-corner watcher, the resource display
// on the drag labels, the icon pre-fetch walk and the icon store's upkeep,
// and which ticks of the timer they need.
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPointer>

#include "forms/CommandInputPort.h"
#include "forms/MainWindowHost.h"
#include "hook/WindowPos.h"
#include "mainwindow/CornerWatcher.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/ResourceDisplay.h"
#include "mainwindow/TickPlan.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/icons/IconPrefetch.h"
#include "platform/Platform.h"
#include "settings/SettingsRecords.h"

namespace tovix {

namespace {

// The resource display's kind: the smaller of the two free shares.
constexpr int kSmallerResource = 2;

QColor LabelColour(ResourceColour colour) {
    switch (colour) {
        case ResourceColour::Green:
            return QColor(0, 255, 0);
        case ResourceColour::Yellow:
            return QColor(255, 255, 0);
        case ResourceColour::Red:
            break;
    }
    return QColor(255, 0, 0);
}

void ShowFigure(QLabel* label, int figure, ResourceColour colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, LabelColour(colour));
    label->setPalette(palette);
    label->setText(QString::number(figure));
}

CornerSettings CornerSettingsOf(std::int16_t watch, const std::int16_t (&corners)[4]) {
    return {watch, {corners[0], corners[1], corners[2], corners[3]}};
}

}  // namespace

// One tick. Pending events run three times in the middle of it, and what
// runs then may unload the main window or the command input window, or
// apply the settings (which calls the tick): a tick never starts inside
// another one, and after each event pass it ends if the main window is no
// longer running. The command input window is only ever reached through
// its port, which finds it anew on every call.
void frmMain::timeMouseCapture_Timer() {
    if (inTick_ || !WindowRunning()) {
        return;
    }
    inTick_ = true;
    const QPointer<frmMain> alive(this);
    const auto eventPass = [this, &alive] {
        host_.DoEvents();
        if (!alive) {
            return false;  // nothing of the window may be touched any more
        }
        if (!WindowRunning()) {
            inTick_ = false;
            PlanNextTick();  // the watch ends with the window
            return false;
        }
        return true;
    };

    // The screen, in pixels and in twips.
    const TwipsSize screenTwips{ScreenWidth(), ScreenHeight()};
    const PixelSize screen{scale_.toPixelsX(screenTwips.width),
                           scale_.toPixelsY(screenTwips.height)};
    // The corners.
    if (records_.view.MouseView != 0 || records_.view.CommandMouseView != 0) {
        const std::int16_t mode = WindowMode_;
        const PixelPoint pointer = PointerNow();
        const CornerDesktop desktop = CornerDesktopNow(screen, screenTwips);
        RunMainCornerMachine(pointer, desktop, mode);
        if (!eventPass()) {
            return;
        }
        RunCommandCornerMachine(pointer, desktop);
        if (!eventPass()) {
            return;
        }
    }
    // The resource display, at most every two seconds.
    if (records_.resourceWarn.WatchFreeMemory == 1 &&
        ResourceDisplayDue(platform_.clock.timeGetTime(), dwLastResourceTime_)) {
        UpdateResourceDisplay();
    }
    if (!eventPass()) {
        return;
    }
    // One icon of the pre-fetch walk, and one step of the icon store's
    // upkeep (its writes and the check of what came from it).
    IconPrefetchStep();
    if (icons_.TendStore()) {
        RePaintIcon();
    }
    inTick_ = false;
    PlanNextTick();
}

// ---------------------------------------------------------------------------
// The ticks needed
//
// A tick left out would have done nothing a user can tell: the corner
// machines would have kept their states, the resource display's labels
// could not be seen or it was not due, the pre-fetch walk would only have
// counted, the icon store had nothing to tend. The ticks keep their places
// on the timer's grid and the left-out ones are counted, so every job runs
// on the tick it ran on before.

void frmMain::OnTimerTick(int skipped) {
    // A tick that comes while another runs is lost, as a repeating timer's
    // was; the running one plans when it ends.
    if (inTick_ || !WindowRunning()) {
        return;
    }
    CountPassedTicks(nTimerCount_, skipped);
    timeMouseCapture_Timer();
}

void frmMain::StartWatcher() {
    timeMouseCapture.start();
    PlanNextTick();
}

void frmMain::StopWatcher() {
    timeMouseCapture.stop();
    PlanNextTick();
}

void frmMain::PlanNextTick() {
    if (inTick_) {
        return;  // the tick plans when it ends
    }
    const bool running = timeMouseCapture.isActive() && WindowRunning();
    std::optional<int> corners;
    if (running) {
        corners = CornerTicksNeeded();
    } else if (!watchedZones_.empty()) {
        platform_.pointerZones.watch({}, nullptr);
        watchedZones_.clear();
        pointerFollowed_ = false;
    }
    if (!running) {
        timeMouseCapture.plan(std::nullopt);
        return;
    }
    // The pre-fetch walk counts the ticks slept through since the last one
    // that ran, which the next tick that runs counts in.
    std::int16_t counted = nTimerCount_;
    CountPassedTicks(counted, timeMouseCapture.passedTicks());
    const std::optional<int> walk = TicksToNextPrefetch(counted);
    std::optional<int> resources;
    if (records_.resourceWarn.WatchFreeMemory == 1 && ResourceLabelsShown()) {
        resources = TicksToResourceDisplay(platform_.clock.timeGetTime(), dwLastResourceTime_,
                                           timeMouseCapture.msToNextTick());
    }
    const std::optional<int> upkeep = icons_.NeedsUpkeep() ? std::optional<int>(1) : std::nullopt;
    timeMouseCapture.plan(EarliestTick({corners, walk, resources, upkeep}));
}

// The corner part needs the coming tick when the machines would do
// something with the pointer where it was last seen; with the pointer
// unknown (not followed, or not seen yet) it needs every tick, and the tick
// asks for the pointer. Only the corners' zones are followed: elsewhere the
// machines are idle or go idle on the next tick.
std::optional<int> frmMain::CornerTicksNeeded() {
    const bool watching = records_.view.MouseView != 0 || records_.view.CommandMouseView != 0;
    const TwipsSize screenTwips{ScreenWidth(), ScreenHeight()};
    const PixelSize screen{scale_.toPixelsX(screenTwips.width),
                           scale_.toPixelsY(screenTwips.height)};
    const CornerDesktop desktop = CornerDesktopNow(screen, screenTwips);
    std::vector<PointerZone> zones =
        watching ? PointerZonesOf(desktop.zones) : std::vector<PointerZone>();
    if (zones != watchedZones_) {
        watchedZones_ = zones;
        pointerFollowed_ = platform_.pointerZones.watch(
            std::move(zones), [this](std::optional<std::size_t>) { PlanNextTick(); });
    }
    if (!watching) {
        return std::nullopt;
    }
    const std::optional<PixelPoint> pointer =
        pointerFollowed_ ? platform_.pointerZones.lastSeen() : std::nullopt;
    if (!pointer) {
        return 1;
    }
    const CornerMachines machines{
        nMainCornerState_, nCommandCornerState_,
        CornerSettingsOf(records_.view.MouseView, records_.view.MouseViewPos),
        CornerSettingsOf(records_.view.CommandMouseView, records_.view.CommandMouseViewPos)};
    if (CornerTickNeeded(machines, *pointer, desktop.zones, desktop.monitors)) {
        return 1;
    }
    return std::nullopt;
}

// Where the pointer is: where it was last seen while it is followed (the
// window system reports every motion, so that is where it stands), else
// asked for.
PixelPoint frmMain::PointerNow() const {
    if (pointerFollowed_) {
        if (const std::optional<PixelPoint> seen = platform_.pointerZones.lastSeen()) {
            return *seen;
        }
    }
    return platform_.cursor.cursorPos();
}

bool frmMain::ResourceLabelsShown() const {
    return isVisible() && !isMinimized() &&
           (LabelDrag_[0]->isVisibleTo(this) || LabelDrag_[1]->isVisibleTo(this));
}

// The labels come into sight with the figures they would have had, had
// the timer woken for them while they could not be seen: read again at once
// when they are due.
void frmMain::LabelsComeIntoSight() {
    if (WindowRunning() && records_.resourceWarn.WatchFreeMemory == 1 && ResourceLabelsShown() &&
        ResourceDisplayDue(platform_.clock.timeGetTime(), dwLastResourceTime_)) {
        UpdateResourceDisplay();
    }
    PlanNextTick();
}

void frmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    LabelsComeIntoSight();
}

void frmMain::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    PlanNextTick();
}

// On several monitors the one holding the window has all four corners: a
// move may give the watch other zones.
void frmMain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    PlanNextTick();
}

void frmMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        LabelsComeIntoSight();
    }
}

// ---------------------------------------------------------------------------
// The corners

void frmMain::RunMainCornerMachine(PixelPoint pointer, const CornerDesktop& desktop,
                                   std::int16_t mode) {
    const CornerStep step = MainCornerStep(
        nMainCornerState_, CornerSettingsOf(records_.view.MouseView, records_.view.MouseViewPos),
        pointer, desktop.zones, desktop.monitors);
    if (step.showAt && step.monitor) {
        ShowMainWindowAtCorner(step.showAt->left, step.showAt->top, mode,
                               desktop.monitors[*step.monitor], desktop.several);
    }
    nMainCornerState_ = step.state;
}

void frmMain::ShowMainWindowAtCorner(int left, int top, std::int16_t mode, const TwipsRect& monitor,
                                     bool severalMonitors) {
    // On several monitors a window put beyond a monitor's far edge would
    // stand on its neighbour: it is put inside, flush with that edge, with
    // the size it comes with, which the placement then gives it anyway.
    const auto inside = [&] {
        return TwipsPoint{
            severalMonitors && left >= monitor.right ? monitor.right - Width() : left,
            severalMonitors && top >= monitor.bottom ? monitor.bottom - Height() : top};
    };
    // Above every other window, without taking the focus.
    WindowPos::SetWindowPos(
        this, WindowPos::HWND_TOPMOST, 0, 0, 0, 0,
        WindowPos::SWP_NOMOVE | WindowPos::SWP_NOSIZE | WindowPos::SWP_NOACTIVATE);
    if (!isVisible()) {
        // A hidden window comes in the standby type and then takes the type
        // it had at the start of the tick.
        ChangeWindowType(kWindowModeStandby, false);
        const TwipsPoint target = inside();
        MoveTwips(target.left, target.top);
        Form_Moved();
        show();
        ChangeWindowType(mode, false);
    } else {
        // A shown one only moves.
        const TwipsPoint target = inside();
        MoveTwips(target.left, target.top);
        Form_Moved();
    }
}

void frmMain::RunCommandCornerMachine(PixelPoint pointer, const CornerDesktop& desktop) {
    const CornerStep step = CommandCornerStep(
        nCommandCornerState_,
        CornerSettingsOf(records_.view.CommandMouseView, records_.view.CommandMouseViewPos),
        pointer, desktop.zones, desktop.monitors);
    CommandInputPort& commandInput = host_.CommandInput();
    // In a corner that may bring it, the window is loaded on every tick.
    if (step.enabledCorner) {
        commandInput.Load();
    }
    if (step.showAt && step.monitor) {
        commandInput.ShowAtCorner(*step.showAt, desktop.monitors[*step.monitor]);
    }
    nCommandCornerState_ = step.state;
}

// The main window's size is the program's alone (frameless, fixed, set by
// each type switch). A window hidden before it was ever shown (started
// hidden, to come back through a corner or the hot key) is told, once the
// load is over, the size the window system gave its native window when it
// was made; it keeps the size its type gave it, so that it is placed and
// shown with that size.
void frmMain::resizeEvent(QResizeEvent* event) {
    if (!isVisible() && placedSize_.isValid() && size() != placedSize_) {
        resize(placedSize_);
    }
    QWidget::resizeEvent(event);
}

// ---------------------------------------------------------------------------
// The resource display

void frmMain::UpdateResourceDisplay() {
    dwLastResourceTime_ = platform_.clock.timeGetTime();
    const int resource = ResourceFigure(platform_.probe.GetUserGdiResource(kSmallerResource));
    const std::optional<int> memory = MemoryFigure(platform_.memory.memoryStatus());
    ShowFigure(LabelDrag_[0], resource, ResourceColourOf(resource));
    if (memory) {
        ShowFigure(LabelDrag_[1], *memory, MemoryColourOf(*memory));
    }
}

// ---------------------------------------------------------------------------
// The icon pre-fetch

void frmMain::IconPrefetchStep() {
    const std::optional<int> slot = NextPrefetchSlot(nTimerCount_);
    if (!slot) {
        return;
    }
    const QString target = SlotRunTarget(*slot);
    if (target.isEmpty()) {
        return;
    }
    QIcon icon;
    if (GetIconHandle(target, icon) != 0) {
        return;
    }
    // Drawn once at the size the launcher draws it, which fills the icon
    // caches a later page reads; then let go. The shared stock error icon
    // lives on regardless, as it always does.
    const int pixels =
        records_.view.LanchMode == 0 ? MainLayout::LargeIconPixels : MainLayout::CompactIconPixels;
    icon.pixmap(pixels, pixels);
    ++prefetchedIcons_;
}

}  // namespace tovix
