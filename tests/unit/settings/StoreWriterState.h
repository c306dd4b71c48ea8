#pragma once

// One complete state of the store as the store_writer helper writes it:
// every key carries the same generation number.
#include <QString>

namespace tovix::test {

constexpr int kStateKeys = 60;

inline QString StateSection(int index) {
    return index % 3 == 0   ? QStringLiteral("USERCOMMAND_1")
           : index % 3 == 1 ? QStringLiteral("APPDATA")
                            : QStringLiteral("HISTORY");
}

inline QString StateKey(int index) {
    return QStringLiteral("Key %1 = x").arg(index);
}

inline QString StateValue(qint64 generation, int index) {
    QString value = QStringLiteral(" 世代 %1 \"%2\" ;\\ \n").arg(generation).arg(index);
    if (index == 0) {
        value += QString(16 * 1024, u'設');  // a larger file, longer writes
    }
    return value;
}

}  // namespace tovix::test
