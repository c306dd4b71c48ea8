/*
 * Plays the desktop's side of hot keys: registered holds what is granted now, and calls logs each
 * request with its outcome, refusals included.
 */
#include "FakeHotKeys.h"

#include <algorithm>

namespace tovix {

bool FakeHotKeys::registerHotKey(int id, unsigned modifiers, int virtualKey) {
    registered.erase(id);  // registering an identifier again replaces it
    const Combination wanted{modifiers, virtualKey};
    // The erase above lets an identifier ask again for its own combination, while a second
    // identifier asking for it is refused. After a refusal the identifier holds nothing.
    const bool heldHere = std::any_of(registered.begin(), registered.end(),
                                      [&](const auto& entry) { return entry.second == wanted; });
    const bool ok = isConnected && !takenByOthers.contains(wanted) &&
                    !keysWithoutKeyCode.contains(virtualKey) && !heldHere;
    if (ok) {
        registered[id] = wanted;
    }
    calls.push_back({Call::Kind::Register, id, wanted, ok});
    return ok;
}

bool FakeHotKeys::unregisterHotKey(int id) {
    const bool held = registered.erase(id) > 0;
    calls.push_back({Call::Kind::Unregister, id, {}, held});
    return held;
}

void FakeHotKeys::setHandler(Handler handler) {
    handler_ = std::move(handler);
}

// Does nothing while no handler is set.
void FakeHotKeys::press(int id, std::uint32_t timestamp) {
    if (handler_) {
        handler_(id, timestamp);
    }
}

}  // namespace tovix
