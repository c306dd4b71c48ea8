#include "windows/pickers/FileSizeLabel.h"

#include <limits>

namespace tovix {

namespace {

constexpr qint64 kLargestInBytes = 102400;
constexpr qint64 kKilobyte = 1024;

// bytes / 1024 to the nearest whole number, halves to the even one, in
// whole numbers so that no size is too large to round exactly.
qint64 KilobytesHalfEven(qint64 bytes) {
    const qint64 whole = bytes / kKilobyte;
    const qint64 rest = bytes % kKilobyte;
    if (rest * 2 > kKilobyte || (rest * 2 == kKilobyte && whole % 2 != 0)) {
        return whole + 1;
    }
    return whole;
}

}  // namespace

QString SizeLabelText(std::optional<qint64> bytes) {
    const QString label = QStringLiteral("SIZE :");
    if (!bytes || *bytes < 0) {
        return label;
    }
    if (*bytes <= kLargestInBytes) {
        return label + QString::number(*bytes) + QStringLiteral("byte");
    }
    return label + QString::number(KilobytesHalfEven(*bytes)) + QStringLiteral("Kb");
}

QStringList LongestSizeLabelTexts() {
    return {SizeLabelText(kLargestInBytes), SizeLabelText(std::numeric_limits<qint64>::max())};
}

}  // namespace tovix
