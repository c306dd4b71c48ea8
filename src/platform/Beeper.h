/*
 * An abstract interface through which callers sound a beep.
 */
#pragma once

namespace tovix {

class Beeper {
  public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

}  // namespace tovix
