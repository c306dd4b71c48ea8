#pragma once

#include <functional>
#include <vector>

#include "platform/FormWindows.h"

namespace tovix {

// Answers frame estimates with frame (nothing by default) and records the
// focus requests and pointer grabs; activate, when set, stands in for the
// window system granting a focus request.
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
    bool GrabPointer(QWidget* window) override {
        if (grantGrab) {
            grabbed.push_back(window);
        }
        return grantGrab;
    }
    void ReleasePointer(QWidget* window) override { std::erase(grabbed, window); }
};

}  // namespace tovix
