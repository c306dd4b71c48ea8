#pragma once

namespace tovix {

// Rounds to the nearest whole number, halves to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0).
int RoundHalfEven(double value);

// Converts between twips (1/1440 inch) and screen pixels with the screen's
// logical resolution: 15 twips per pixel at 96 dots per inch. Every
// conversion rounds to a whole number, halves to even.
class TwipsScale {
  public:
    static constexpr double kTwipsPerInch = 1440.0;

    // 96 dots per inch in both directions.
    TwipsScale() = default;
    TwipsScale(double dotsPerInchX, double dotsPerInchY);

    double twipsPerPixelX() const { return twipsPerPixelX_; }
    double twipsPerPixelY() const { return twipsPerPixelY_; }

    int toPixelsX(double twips) const;
    int toPixelsY(double twips) const;
    int toTwipsX(double pixels) const;
    int toTwipsY(double pixels) const;

    friend bool operator==(const TwipsScale&, const TwipsScale&) = default;

  private:
    double twipsPerPixelX_ = 15.0;
    double twipsPerPixelY_ = 15.0;
};

}  // namespace tovix
