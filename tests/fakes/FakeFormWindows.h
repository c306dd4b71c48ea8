#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/FormWindows.h"

// Windows are only held by their address here, so the fuzzers, which have
// Qt Core alone, can build the fake platform.
class QWidget;

namespace tovix {

// Answers frame estimates with frame (nothing by default) and records the
// focus requests, pointer grabs and topmost requests; activate, when set,
// stands in for the window system granting a focus request. A window's
// announced frame is what announcedFrames holds for it (nothing by default);
// announce() tells a watcher of the window that its frame was announced.
class FakeFormWindows final : public FormWindows {
  public:
    struct FocusRequest {
        QWidget* window;
        std::uint32_t timestamp;
    };

    std::optional<QMargins> frame;
    int frameQueries = 0;
    std::vector<FocusRequest> focusRequests;
    std::function<void(QWidget*)> activate;
    // What GrabPointer answers, and the windows held now.
    bool grantGrab = true;
    std::vector<QWidget*> grabbed;

    std::optional<QMargins> EstimatedFrame(Qt::WindowFlags, QSize) override {
        ++frameQueries;
        return frame;
    }
    void GiveFocusForKeyPress(QWidget* window, std::uint32_t timestamp) override {
        focusRequests.push_back({window, timestamp});
        if (activate) {
            activate(window);
        }
    }
    std::vector<QWidget*> focusReturns;
    void ReturnFocus(QWidget* window) override {
        focusReturns.push_back(window);
        if (activate) {
            activate(window);
        }
    }
    bool GrabPointer(QWidget* window) override {
        if (grantGrab) {
            grabbed.push_back(window);
        }
        return grantGrab;
    }
    void ReleasePointer(QWidget* window) override { std::erase(grabbed, window); }

    struct TopMostRequest {
        QWidget* window;
        bool topMost;
    };
    std::vector<TopMostRequest> topMostRequests;
    void SetTopMost(QWidget* window, bool topMost) override {
        topMostRequests.push_back({window, topMost});
    }

    std::map<const QWidget*, QMargins> announcedFrames;
    std::optional<QMargins> AnnouncedFrame(const QWidget* window) override {
        const auto found = announcedFrames.find(window);
        return found == announcedFrames.end() ? std::nullopt
                                              : std::optional<QMargins>(found->second);
    }

    std::map<const QWidget*, std::function<void()>> frameWatchers;
    void WatchFrame(QWidget* window, std::function<void()> changed) override {
        if (changed) {
            frameWatchers[window] = std::move(changed);
        } else {
            frameWatchers.erase(window);
        }
    }
    void announce(const QWidget* window) {
        const auto found = frameWatchers.find(window);
        if (found != frameWatchers.end()) {
            const std::function<void()> changed = found->second;
            changed();
        }
    }
};

}  // namespace tovix
