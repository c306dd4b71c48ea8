#pragma once

#include <functional>
#include <vector>

#include "platform/FormWindows.h"

namespace tovix {

// Answers frame estimates with frame (nothing by default) and records the
// focus requests; activate, when set, stands in for the window system
// granting one.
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
};

}  // namespace tovix
