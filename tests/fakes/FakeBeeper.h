/*
 * Counts beeps instead of sounding them, so a test can check how many came.
 */
#pragma once

#include "platform/Beeper.h"

namespace tovix {

class FakeBeeper final : public Beeper {
  public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

}  // namespace tovix
