#pragma once

#include <QList>
#include <QMimeData>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

#include "ScreenFixtures.h"
#include "forms/MainWindowPort.h"
#include "mainwindow/TaskBarLookup.h"

namespace tovix {

// The main window as another form sees it, recording what the form asks of
// it. By default it stands at rect on the 1024 x 768 test screen with the
// taskbar taskBar; with a desktop it looks the real panel up instead, as the
// main window does.
class RecordingMainWindow final : public MainWindowPort {
  public:
    RecordingMainWindow() = default;
    explicit RecordingMainWindow(const Desktop& desktop) : desktop_(&desktop) {}

    TwipsScale scale;
    TwipsSize screen = screen::kTwips;
    TwipsRect rect{9000, 6000, 9000 + 2790, 6000 + 360};
    bool taskBarKnown = true;
    std::optional<TwipsRect> taskBar;
    std::int16_t windowMode = 1;
    // Several monitors, when more than one is set: the screen areas a
    // rectangle's screen is chosen from, and the main window's.
    std::vector<ScreenArea> areas;
    std::size_t mainArea = 0;

    int taskBarLookups = 0;
    int border = -1;
    int formsTopMost = 0;
    int mainTopMost = 0;
    int settingsRenewals = 0;
    int launcherRefreshes = 0;
    std::vector<std::int16_t> typeChanges;
    // Run inside ChangeWindowType and RenewalFormSetting, when set, so that
    // a test sees what the caller had done by then.
    std::function<void(std::int16_t)> onTypeChange;
    std::function<void()> onSettingsRenewal;
    QList<QList<QUrl>> drops;
    int modalDepth = 0;
    int watcherStops = 0;

    TwipsScale Scale() const override { return scale; }
    TwipsSize ScreenSize() const override { return screen; }
    TwipsRect WindowRect() const override { return rect; }
    bool TaskBarKnown() const override {
        return desktop_ ? FindTaskBar(*desktop_, 0) != 0 : taskBarKnown;
    }
    std::optional<TwipsRect> TaskBarRect() override {
        ++taskBarLookups;
        if (desktop_) {
            handle_ = FindTaskBar(*desktop_, handle_);
            return handle_ ? TaskBarRectTwips(*desktop_, handle_, scale) : std::nullopt;
        }
        return taskBar;
    }
    bool SeveralMonitors() const override { return areas.size() > 1; }
    ScreenArea ScreenAreaOf(const TwipsRect& r) override {
        if (areas.size() <= 1) {
            return {{}, screen, TaskBarRect()};
        }
        std::vector<WinRect> rects;
        for (const ScreenArea& area : areas) {
            const TwipsRect t = AreaRect(area);
            rects.push_back({t.left, t.top, t.right, t.bottom});
        }
        return areas[MonitorOfRect(rects, {r.left, r.top, r.right, r.bottom}).value_or(0)];
    }
    ScreenArea MainScreenArea() override {
        return areas.size() <= 1 ? ScreenArea{{}, screen, TaskBarRect()} : areas[mainArea];
    }
    std::int16_t WindowMode() const override { return windowMode; }
    void ChangeWindowType(std::int16_t ChangeMode, bool) override {
        typeChanges.push_back(ChangeMode);
        if (onTypeChange) {
            onTypeChange(ChangeMode);
        }
        if (ChangeMode == 0 || ChangeMode == 1) {
            windowMode = ChangeMode;
        }
    }
    void RenewalFormSetting() override {
        ++settingsRenewals;
        if (onSettingsRenewal) {
            onSettingsRenewal();
        }
    }
    std::int16_t RenewalLanchBotton() override {
        ++launcherRefreshes;
        return 0;
    }
    void SetFormsTopMost() override { ++formsTopMost; }
    void MakeTopMost() override { ++mainTopMost; }
    void SetCommandInputBorder(int borderStyle) override { border = borderStyle; }
    void FileDrop(const QMimeData& data) override { drops << data.urls(); }
    void BeginModal(bool stopCornerWatcher) override {
        ++modalDepth;
        watcherStops += stopCornerWatcher ? 1 : 0;
    }
    void EndModal(bool stoppedCornerWatcher) override {
        --modalDepth;
        watcherStops -= stoppedCornerWatcher ? 1 : 0;
    }

  private:
    const Desktop* desktop_ = nullptr;
    WindowHandle handle_ = 0;
};

}  // namespace tovix
