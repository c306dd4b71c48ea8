#include "settings/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tovix {

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Checks the number grammar and hands back the text in plain ASCII, without
// the blanks and without a leading '+', which std::from_chars does not take:
//   blanks* [+-] (digits [. digits*] | . digits) [(e|E) [+-] digits] blanks*
std::optional<std::string> NumberChars(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }

    std::string chars;
    chars.reserve(static_cast<std::size_t>(end - begin));
    qsizetype i = begin;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-') {
            chars.push_back('-');
        }
        ++i;
    }
    int mantissaDigits = 0;
    while (i < end && IsDigit(text[i])) {
        chars.push_back(static_cast<char>(text[i].unicode()));
        ++mantissaDigits;
        ++i;
    }
    if (i < end && text[i] == u'.') {
        chars.push_back('.');
        ++i;
        while (i < end && IsDigit(text[i])) {
            chars.push_back(static_cast<char>(text[i].unicode()));
            ++mantissaDigits;
            ++i;
        }
    }
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        chars.push_back('e');
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) {
            chars.push_back(static_cast<char>(text[i].unicode()));
            ++i;
        }
        int exponentDigits = 0;
        while (i < end && IsDigit(text[i])) {
            chars.push_back(static_cast<char>(text[i].unicode()));
            ++exponentDigits;
            ++i;
        }
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    if (i != end) {
        return std::nullopt;
    }
    return chars;
}

template <typename T>
bool FromChars(const std::string& chars, T& value) {
    const auto result = std::from_chars(chars.data(), chars.data() + chars.size(), value);
    return result.ec == std::errc() && result.ptr == chars.data() + chars.size();
}

}  // namespace

std::optional<double> ParseNumber(const QString& text) {
    const std::optional<std::string> chars = NumberChars(text);
    if (!chars) {
        return std::nullopt;
    }
    double value = 0.0;
    if (FromChars(*chars, value)) {
        return value;
    }
    // Out of the double range. A magnitude too small for a double still has
    // a value (zero, after rounding); one too large has none.
    long double wide = 0.0L;
    if (!FromChars(*chars, wide)) {
        // Beyond even the wide range: with a negative exponent the magnitude
        // is too small to tell from zero.
        if (chars->find("e-") != std::string::npos) {
            return chars->front() == '-' ? -0.0 : 0.0;
        }
        return std::nullopt;
    }
    const double narrowed = static_cast<double>(wide);
    if (!std::isfinite(narrowed)) {
        return std::nullopt;
    }
    return narrowed;
}

std::optional<std::int16_t> ParseInt16(const QString& text) {
    const std::optional<double> number = ParseNumber(text);
    if (!number) {
        return std::nullopt;
    }
    // The default rounding mode rounds halves to the even neighbour.
    const double rounded = std::nearbyint(*number);
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

std::optional<float> ParseSingle(const QString& text) {
    const std::optional<std::string> chars = NumberChars(text);
    if (!chars) {
        return std::nullopt;
    }
    // Read straight into a float, so the decimal text is rounded only once.
    float value = 0.0f;
    if (FromChars(*chars, value)) {
        return value;
    }
    // Out of the float range: too small becomes a signed zero, too large fails.
    const std::optional<double> number = ParseNumber(text);
    if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return std::copysign(0.0f, static_cast<float>(*number));
}

QString Int16Text(std::int16_t value) {
    return QString::number(value);
}

QString SingleText(float value) {
    // Fixed notation, shortest digits that read back as the same float: never
    // an exponent, so a window position is always plain decimal text.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

}  // namespace tovix
