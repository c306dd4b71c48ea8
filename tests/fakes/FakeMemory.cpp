/*
 * Counts the call and returns the status as the test set it.
 */
#include "FakeMemory.h"

namespace tovix {

std::optional<MemoryStatus> FakeMemory::memoryStatus() const {
    ++reads;
    return status;
}

}  // namespace tovix
