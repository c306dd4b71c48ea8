#pragma once

#include <QTimer>

namespace tovix {

class Memory;

// Hands the heap back to the system once a form or a search window has gone
// (Memory::returnFreedMemory): asked for from the form's destruction, it
// runs when the event loop is back, after every deferred deletion of that
// pass, and once however often it was asked for meanwhile. Used from the
// user-interface thread only.
class FreedMemory {
  public:
    explicit FreedMemory(Memory& memory);
    FreedMemory(const FreedMemory&) = delete;
    FreedMemory& operator=(const FreedMemory&) = delete;

    void returnSoon();
    bool pending() const { return timer_.isActive(); }

  private:
    Memory& memory_;
    QTimer timer_;
};

}  // namespace tovix
