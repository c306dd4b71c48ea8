/*
 * Converts lengths between twips and pixels with one factor per axis, fixed at construction, and a
 * shared rounding.
 */
#include "mainwindow/Twips.h"

#include <cmath>

namespace tovix {

int RoundHalfEven(double value) {
    const double nearest = std::round(value);  // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        // Halving, rounding and doubling lands on the even neighbour: 2.5 goes through 1.25 and 1
        // to 2, and 3.5 through 1.75 and 2 to 4.
        return static_cast<int>(2.0 * std::round(value / 2.0));
    }
    return static_cast<int>(nearest);
}

// A resolution of zero or less falls back to 15 twips per pixel, which keeps the divisor in the
// pixel conversions above zero.
TwipsScale::TwipsScale(double dotsPerInchX, double dotsPerInchY)
    : twipsPerPixelX_(dotsPerInchX > 0 ? kTwipsPerInch / dotsPerInchX : 15.0),
      twipsPerPixelY_(dotsPerInchY > 0 ? kTwipsPerInch / dotsPerInchY : 15.0) {}

int TwipsScale::toPixelsX(double twips) const {
    return RoundHalfEven(twips / twipsPerPixelX_);
}
int TwipsScale::toPixelsY(double twips) const {
    return RoundHalfEven(twips / twipsPerPixelY_);
}
int TwipsScale::toTwipsX(double pixels) const {
    return RoundHalfEven(pixels * twipsPerPixelX_);
}
int TwipsScale::toTwipsY(double pixels) const {
    return RoundHalfEven(pixels * twipsPerPixelY_);
}

}  // namespace tovix
