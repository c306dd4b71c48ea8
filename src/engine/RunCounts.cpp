/*
 * Keeps a tally of runs per command text in numbered places of the settings store. Counting a run
 * scans the places once, chooses the one to write and stores it in the form that the parser reads
 * back. The order numbers serve as a logical clock, so recency needs no time of day.
 */
#include "engine/RunCounts.h"

#include "settings/SettingsStore.h"

namespace tovix {

namespace {

QString Section() {
    return QString::fromLatin1(RunCounts::kSection);
}

// A whole number of decimal digits, no sign, no blanks.
bool ReadWhole(QStringView text, std::int64_t& number) {
    // Eighteen digits always fit a signed 64-bit number, so the multiplication below cannot
    // overflow.
    if (text.isEmpty() || text.size() > 18) {
        return false;
    }
    std::int64_t value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    number = value;
    return true;
}

}  // namespace

QString RunCountValue(const RunCount& count) {
    return QString::number(count.count) + u' ' + QString::number(count.order) + u' ' + count.text;
}

bool ParseRunCount(const QString& value, RunCount& count) {
    const qsizetype firstBlank = value.indexOf(u' ');
    const qsizetype secondBlank = firstBlank < 0 ? -1 : value.indexOf(u' ', firstBlank + 1);
    // Only the first two blanks separate fields, so the text may hold blanks itself: "3 17 xterm
    // -e top" gives count 3, order 17 and text "xterm -e top".
    if (secondBlank < 0 || secondBlank + 1 >= value.size()) {
        return false;
    }
    RunCount read;
    if (!ReadWhole(QStringView(value).left(firstBlank), read.count) || read.count < 1 ||
        !ReadWhole(QStringView(value).mid(firstBlank + 1, secondBlank - firstBlank - 1),
                   read.order)) {
        return false;
    }
    read.text = value.mid(secondBlank + 1);
    count = std::move(read);
    return true;
}

std::vector<RunCount> ReadRunCounts(SettingsStore& store) {
    const QString section = Section();
    const SettingsStore::Batch together(store);  // one look at the file on disk
    std::vector<RunCount> counts;
    for (int place = 1; place <= RunCounts::kPlaces; ++place) {
        RunCount count;
        if (ParseRunCount(store.ReadSetting(section, QString::number(place)), count)) {
            counts.push_back(std::move(count));
        }
    }
    return counts;
}

bool CountRun(SettingsStore& store, const QString& text) {
    // An empty text would be stored as a value that ParseRunCount rejects, so nothing is written
    // and the call still succeeds.
    if (text.isEmpty()) {
        return true;
    }
    const QString section = Section();
    const SettingsStore::Batch together(store);
    const QString wanted = text.toUpper();
    int found = 0;
    int free = 0;
    int oldest = 0;
    std::int64_t oldestOrder = 0;
    std::int64_t newestOrder = 0;
    // Carries the text as just run, so a place found under another letter case is rewritten with
    // the newest spelling.
    RunCount counted{text, 0, 0};
    for (int place = 1; place <= RunCounts::kPlaces; ++place) {
        RunCount count;
        if (!ParseRunCount(store.ReadSetting(section, QString::number(place)), count)) {
            if (free == 0) {
                free = place;
            }
            continue;
        }
        newestOrder = std::max(newestOrder, count.order);
        if (oldest == 0 || count.order < oldestOrder) {
            oldest = place;
            oldestOrder = count.order;
        }
        if (found == 0 && count.text.toUpper() == wanted) {
            found = place;
            counted.count = count.count;
        }
    }
    // A text without a place still has count 0 here and starts at 1. With stored orders 4, 9 and 7
    // this run gets order 10.
    counted.count += 1;
    counted.order = newestOrder + 1;
    // The oldest place is reached only when no place was free; each one has then parsed, so the
    // number cannot be 0.
    const int place = found != 0 ? found : free != 0 ? free : oldest;
    return store.WriteSetting(section, QString::number(place), RunCountValue(counted));
}

}  // namespace tovix
