/*
 * Counts the requests for the leave dialog and replies with answers, true unless changed.
 */
#pragma once

#include "platform/Session.h"

namespace tovix {

class FakeSession final : public Session {
  public:
    bool requestLeaveDialog() override {
        ++requests;
        return answers;
    }

    bool answers = true;
    int requests = 0;
};

}  // namespace tovix
