#pragma once

#include <functional>
#include <vector>

#include "platform/Monitors.h"

namespace tovix {

// Monitors from a table the test fills. Empty by default: the forms then
// take the screen as one monitor, as they do with one monitor. change()
// tells the listener, as the window system's word of a change does.
class FakeMonitors final : public Monitors {
  public:
    std::vector<Monitor> list;
    std::function<void()> listener;

    std::vector<Monitor> monitors() const override { return list; }
    void setChangeListener(std::function<void()> changed) override {
        listener = std::move(changed);
    }
    void change() {
        if (listener) {
            listener();
        }
    }
};

}  // namespace tovix
