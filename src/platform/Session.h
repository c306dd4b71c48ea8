#pragma once

namespace tovix {

class Session {
  public:
    virtual ~Session() = default;
    // Asks the desktop session for its own leave dialog (shut down, restart,
    // log out, all confirmed by the desktop). False when no session
    // manager answered.
    virtual bool requestLeaveDialog() = 0;
};

}  // namespace tovix
