#pragma once

#include <QString>

namespace tovix {

// The last nine commands that ran from a top-level call, section "HISTORY",
// keys "1" (most recent) to "9".
namespace CommandHistory {
constexpr const char* kSection = "HISTORY";
constexpr int kEntries = 9;
}  // namespace CommandHistory

}  // namespace tovix
