#include "forms/Twips.h"

#include <algorithm>
#include <cmath>

namespace tovix {

namespace {
// Every result lies within this many twips (or pixels) of 0: far beyond any
// screen (66 million pixels at 96 DPI), and small enough that the sum or the
// difference of two results, which the placement rules take, is an int too.
constexpr double kLimit = 1.0e9;
}  // namespace

int RoundHalfEven(double value) {
    // A value beyond that (a stored position of 1e10 twips, say) is clamped
    // before the conversion, which would be undefined for a value no int
    // holds. Not a number converts to 0.
    if (std::isnan(value)) {
        return 0;
    }
    value = std::clamp(value, -kLimit, kLimit);
    const double nearest = std::round(value);  // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        return static_cast<int>(2.0 * std::round(value / 2.0));
    }
    return static_cast<int>(nearest);
}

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
