#pragma once

#include <QString>
#include <optional>

namespace tovix {

// The desktop's input method (fcitx5 or IBus), put into direct (Latin)
// input while a window wants it, and given back the state it had.
class InputMethodSwitch {
  public:
    // What the input method had before SwitchToDirectInput.
    struct Previous {
        enum class Kind { Fcitx5, IBus };
        Kind kind = Kind::Fcitx5;
        // IBus: the engine to give back ("mozc-jp"). fcitx5: none, it was on.
        QString engine;
        friend bool operator==(const Previous&, const Previous&) = default;
    };

    virtual ~InputMethodSwitch() = default;

    // Switches the input method to direct input: fcitx5 off in the focused
    // input context, IBus's global engine to a plain keyboard. The state
    // to give back; nothing when no input method runs, none answers within
    // a short bound, or it is in direct input already (nothing to give
    // back).
    virtual std::optional<Previous> SwitchToDirectInput() = 0;
    // Gives back what SwitchToDirectInput found. A failure (the input
    // method gone meanwhile) is silent.
    virtual void Restore(const Previous& previous) = 0;
};

}  // namespace tovix
