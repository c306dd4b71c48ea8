#pragma once

#include <QString>

namespace tovix {

// A saved coordinate read as a whole number (halves to even); the default
// when nothing is saved or the text is no number.
int SavedCoordinate(const QString& text, double defaultValue);

}  // namespace tovix
