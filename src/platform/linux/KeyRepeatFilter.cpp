#include "platform/linux/KeyRepeatFilter.h"

namespace tovix {

bool KeyRepeatFilter::press(std::uint8_t keycode, std::uint32_t time) {
    KeyState& key = keys_[keycode];
    // Unsigned difference: correct across the 32-bit wrap of server time.
    const bool repeat = key.released && time - key.releasedAt <= kRepeatGapMs;
    key.released = false;
    return !repeat;
}

void KeyRepeatFilter::release(std::uint8_t keycode, std::uint32_t time) {
    KeyState& key = keys_[keycode];
    key.released = true;
    key.releasedAt = time;
}

}  // namespace tovix
