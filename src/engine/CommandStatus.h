#pragma once

#include <cstdint>

namespace tovix {

// What RunCommand returns.
namespace RunStatus {
constexpr std::int16_t kHandled = 0;            // ran, or nothing to report
constexpr std::int16_t kNothingToRun = 1;       // empty or all blanks
constexpr std::int16_t kDeclined = 2;           // No to the low-resource question
constexpr std::int16_t kHistoryNotWritten = 3;  // ran, the history write failed
constexpr std::int16_t kFailed = -1;            // failed and reported
constexpr std::int16_t kRefused = 255;          // nested too deep (never seen outside)
}  // namespace RunStatus

// What CheckCommandName and SearchFileName return; 1 to 200 is the slot of
// the registered command word that matched.
namespace ResolveStatus {
constexpr std::int16_t kFile = 0;
constexpr std::int16_t kUnresolved = -1;
constexpr std::int16_t kSearchCancelled = -2;
// SearchFileName without folder search: not found.
constexpr std::int16_t kNotFound = 1;
}  // namespace ResolveStatus

// What RunApplication returns.
namespace LaunchStatus {
constexpr std::int16_t kStarted = 0;
constexpr std::int16_t kNotStarted = 1;
}  // namespace LaunchStatus

// What RunDefinedCommand returns.
namespace BuiltInStatus {
constexpr std::int16_t kRan = 0;
constexpr std::int16_t kNotBuiltIn = 1;
}  // namespace BuiltInStatus

}  // namespace tovix
