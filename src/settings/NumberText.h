#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace tovix {

// The number conventions of the store.
//
// Parsing accepts blanks at both ends, a sign, digits, an optional fraction
// and an optional exponent; nothing else. 16-bit values are rounded to the
// nearest integer, halves to the even neighbour, then checked against the
// signed 16-bit range.
std::optional<double> ParseNumber(const QString& text);
std::optional<std::int16_t> ParseInt16(const QString& text);
std::optional<float> ParseSingle(const QString& text);

// "0", "25", "-1".
QString Int16Text(std::int16_t value);
// The shortest text that reads back as the same single-precision value,
// with "." before a fraction: 1230 -> "1230", 7.5 -> "7.5".
QString SingleText(float value);

}  // namespace tovix
