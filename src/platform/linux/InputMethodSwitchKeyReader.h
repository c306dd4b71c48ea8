#pragma once

#include <QString>
#include <vector>

#include "platform/linux/InputMethodSwitchKeys.h"

namespace tovix {

// Where fcitx5 keeps its configuration: $XDG_CONFIG_HOME/fcitx5/config
// (default ~/.config).
QString Fcitx5ConfigPath();

// Every input-method switch key that can be known here, read afresh:
// - the common ones (CommonInputMethodSwitchKeys);
// - fcitx5's, from its configuration file when there is one (a missing or
//   unreadable file adds nothing);
// - IBus's, from its GSettings schema org.freedesktop.ibus.general.hotkey
//   (triggers, enable-unconditional, disable-unconditional) when the schema
//   is installed (else nothing; GSettings is never asked for a schema it
//   does not have).
// Reads only; nothing is changed.
std::vector<InputMethodSwitchKey> ReadInputMethodSwitchKeys();

}  // namespace tovix
