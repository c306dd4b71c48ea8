#pragma once

#include <QHash>

#include "platform/InputMethodKeys.h"

namespace tovix {

// Input-method switch keys answered from a table: the conflict of each key
// code of the hot-key list.
class FakeInputMethodKeys : public InputMethodKeys {
  public:
    QHash<std::int16_t, Conflict> conflicts;

    std::optional<Conflict> ConflictOf(std::int16_t hotKeyCode) const override {
        const auto it = conflicts.constFind(hotKeyCode);
        return it == conflicts.constEnd() ? std::nullopt : std::optional<Conflict>(*it);
    }
};

}  // namespace tovix
