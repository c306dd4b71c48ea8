/*
 * A single-shot timer of zero interval gathers repeated requests into one call to memory_, made
 * from the event loop.
 */
#include "app/FreedMemory.h"

#include "platform/Memory.h"

namespace tovix {

FreedMemory::FreedMemory(Memory& memory) : memory_(memory) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { memory_.returnFreedMemory(); });
}

void FreedMemory::returnSoon() {
    if (!timer_.isActive()) {
        timer_.start();
    }
}

}  // namespace tovix
