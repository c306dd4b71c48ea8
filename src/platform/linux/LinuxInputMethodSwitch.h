#pragma once

#include <optional>

#include "platform/InputMethodSwitch.h"

class QDBusConnection;

namespace tovix {

// Direct input through the input methods' own D-Bus interfaces: fcitx5's
// controller (org.fcitx.Fcitx.Controller1 on the session bus: State,
// Deactivate, Activate, acting on its focused input context) and IBus's
// global engine (org.freedesktop.IBus on IBus's own bus, found as Qt's IBus
// module finds it: IBUS_ADDRESS, else the address file IBus writes for the
// display). An input method that is not running is never started (no
// D-Bus activation), and every call waits at most kCallTimeoutMs.
class LinuxInputMethodSwitch final : public InputMethodSwitch {
  public:
    static constexpr int kCallTimeoutMs = 300;

    std::optional<Previous> SwitchToDirectInput() override;
    void Restore(const Previous& previous) override;

  private:
    std::optional<Previous> fcitxToDirectInput();
    std::optional<Previous> ibusToDirectInput();
    // IBus's bus, connected anew each time (IBus may have restarted);
    // nothing when no address is known or it does not answer.
    std::optional<QDBusConnection> ibus();
};

}  // namespace tovix
