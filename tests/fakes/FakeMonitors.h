#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/Monitors.h"

namespace tovix {

// Monitors from a table the test fills. Empty by default: the forms then
// take the screen as one monitor, as they do with one monitor. change()
// tells the listener, as the window system's word of a change does;
// recheck() answers changedUnheard once and clears it.
class FakeMonitors final : public Monitors {
  public:
    std::vector<Monitor> list;
    std::function<void()> listener;
    bool changedUnheard = false;
    int rechecks = 0;

    std::vector<Monitor> monitors() const override { return list; }
    void setChangeListener(std::function<void()> changed) override {
        listener = std::move(changed);
    }
    bool recheck() override {
        ++rechecks;
        return std::exchange(changedUnheard, false);
    }
    void change() {
        if (listener) {
            listener();
        }
    }
};

}  // namespace tovix
