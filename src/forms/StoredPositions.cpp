#include "forms/StoredPositions.h"

#include <optional>

#include "forms/Twips.h"
#include "settings/NumberText.h"

namespace tovix {

int SavedCoordinate(const QString& text, double defaultValue) {
    const std::optional<double> number = text.isEmpty() ? std::nullopt : ParseNumber(text);
    const double value = number.value_or(defaultValue);
    // A stored value beyond any screen is kept within int: the window is
    // simply off the screen until it is moved.
    constexpr double kLimit = 1.0e9;
    return RoundHalfEven(value < -kLimit ? -kLimit : (value > kLimit ? kLimit : value));
}

}  // namespace tovix
