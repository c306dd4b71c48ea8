#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace tovix {

class SettingsStore;

// How often and how lately each command ran, beside the nine places of the
// history: section "RUNCOUNT", keys "1" to "200", each value
// "<count> <order> <text>": how many times the text ran, the number of the
// run that ran it last (one more than the highest order stored at that run),
// and the text exactly as the history records it. Texts compare without
// regard to letter case, as in the history. A key whose value does not
// read that way is a free place. When every place is taken the text with
// the lowest order gives up its place.
namespace RunCounts {
constexpr const char* kSection = "RUNCOUNT";
constexpr int kPlaces = 200;
}  // namespace RunCounts

struct RunCount {
    QString text;
    std::int64_t count = 0;
    std::int64_t order = 0;
    friend bool operator==(const RunCount&, const RunCount&) = default;
};

// The stored counts in the order of their places; free places left out.
std::vector<RunCount> ReadRunCounts(SettingsStore& store);

// One more run of text: its count goes up by one and its order becomes the
// newest. One key is written (inside the caller's batch, if any). False
// when the store refused the write.
bool CountRun(SettingsStore& store, const QString& text);

// The value of one place, and its reading. ParseRunCount answers false
// (leaving `count` as it was) for anything but two whole numbers of at
// least 1 and 0, each followed by one blank, and a text that is not empty.
QString RunCountValue(const RunCount& count);
bool ParseRunCount(const QString& value, RunCount& count);

}  // namespace tovix
