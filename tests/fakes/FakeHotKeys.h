#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/HotKeys.h"

namespace tovix {

// Hot keys against a table of combinations other programs hold. Records
// every call; press() delivers a hot key the way the desktop would.
class FakeHotKeys final : public HotKeys {
  public:
    struct Combination {
        unsigned modifiers = 0;
        int virtualKey = 0;
        friend auto operator<=>(const Combination&, const Combination&) = default;
    };
    struct Call {
        enum class Kind { Register, Unregister };
        Kind kind = Kind::Register;
        int id = 0;
        Combination combination;  // empty for Unregister
        bool result = false;
        friend bool operator==(const Call&, const Call&) = default;
    };

    bool isConnected = true;
    std::set<Combination> takenByOthers;  // refused: another program holds them
    std::set<int> keysWithoutKeyCode;     // refused: the keyboard has no such key
    std::map<int, Combination> registered;
    std::vector<Call> calls;

    bool registerHotKey(int id, unsigned modifiers, int virtualKey) override;
    bool unregisterHotKey(int id) override;
    void setHandler(Handler handler) override;

    // Calls the handler as for a hot key with this identifier (registered
    // or not: the desktop may deliver anything).
    void press(int id, std::uint32_t timestamp);
    bool hasHandler() const { return static_cast<bool>(handler_); }

  private:
    Handler handler_;
};

}  // namespace tovix
