#pragma once

#include <QStringList>

namespace tovix {

class SettingsStore;

// The last nine commands that ran from a top-level call, section "HISTORY",
// keys "1" (most recent) to "9".
namespace CommandHistory {
constexpr const char* kSection = "HISTORY";
constexpr int kEntries = 9;
}  // namespace CommandHistory

// The nine places, most recent first; an unused place is an empty text.
QStringList ReadCommandHistory(SettingsStore& store);

}  // namespace tovix
