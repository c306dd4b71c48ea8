#pragma once

#include "platform/MessageBoxes.h"

namespace tovix {

// The forms' message boxes: Qt message boxes with plain text and no owner
// window (the command engine's own boxes stand over the main window).
class QtMessageBoxes final : public MessageBoxes {
  public:
    void messageBox(const QString& text, MessageIcon icon, const QString& title) override;
    bool askYesNo(const QString& text, MessageIcon icon, const QString& title) override;
};

}  // namespace tovix
