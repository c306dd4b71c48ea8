/*
 * Gives the caller a copy of the test's table and counts the call.
 */
#include "FakeDrives.h"

namespace tovix {

std::vector<Volume> FakeDrives::volumes() const {
    ++reads;
    return table;
}

}  // namespace tovix
