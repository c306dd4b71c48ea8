#pragma once

#include <cstdint>

class QWidget;

namespace tovix {

// Gives a shown top-level window the focus on behalf of a key press that
// the X server stamped with timestamp. The window manager weighs a focus
// request by the user action it answers: one that carries the time of the
// hot key's press comes after everything the user did elsewhere and is
// granted, where the toolkit's own request would carry the time of the last
// event this program saw and could be refused. Without a window manager the
// window takes the input focus itself, with the same time. Without X (or
// without a time) the toolkit's own activation is used.
void GiveFocusForKeyPress(QWidget* window, std::uint32_t timestamp);

}  // namespace tovix
