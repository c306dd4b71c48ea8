#pragma once

// Positions and sizes in twips (1/1440 inch), the unit the forms keep
// their geometry and the settings store keeps window positions in, and the
// conversion to and from screen pixels.

namespace tovix {

// A rectangle in twips with exclusive right and bottom edges.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

struct TwipsPoint {
    int left = 0;
    int top = 0;
    friend bool operator==(const TwipsPoint&, const TwipsPoint&) = default;
};

struct TwipsSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipsSize&, const TwipsSize&) = default;
};

// A control's place inside its container, in twips.
struct TwipsBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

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
