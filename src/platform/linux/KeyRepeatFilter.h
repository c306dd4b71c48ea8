#pragma once

#include <array>
#include <cstdint>

namespace tovix {

// Tells a key's own press from the presses the X server's auto-repeat makes
// while the key is held. The server's repeat is a release and a press made
// together (the same millisecond, at most one apart); no hand releases and
// presses a key again that fast.
class KeyRepeatFilter {
  public:
    // Milliseconds between a release and the next press that still count
    // as one repeat step.
    static constexpr std::uint32_t kRepeatGapMs = 2;

    // True when the press starts a new keystroke; false for a repeat.
    bool press(std::uint8_t keycode, std::uint32_t time);
    void release(std::uint8_t keycode, std::uint32_t time);

  private:
    struct KeyState {
        bool released = false;
        std::uint32_t releasedAt = 0;
    };
    std::array<KeyState, 256> keys_{};
};

}  // namespace tovix
