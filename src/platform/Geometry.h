#pragma once

#include <cstdint>

namespace tovix {

// A rectangle in screen pixels with exclusive right and bottom edges, the
// shape window rectangles have on the desktop the launcher was born on.
struct WinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const WinRect&, const WinRect&) = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// An X window id. Real ids never use the top three bits, so the all-ones
// value is free for the stand-in panel handle.
using WindowHandle = std::uint32_t;

}  // namespace tovix
