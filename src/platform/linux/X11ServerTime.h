#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace tovix {

// The X server's time now, for a request on behalf of a user action that
// came with no X event of its own (a request another program passed on).
// Asked on a short-lived connection of its own to the named display (empty:
// $DISPLAY): a property change on a window of that connection, whose
// notification the server stamps. Nothing without a display, or when no
// answer comes within a short bound.
std::optional<std::uint32_t> CurrentServerTime(const QByteArray& displayName = {});

}  // namespace tovix
