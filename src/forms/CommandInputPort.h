#pragma once

#include <QString>
#include <cstdint>

#include "forms/Twips.h"

namespace tovix {

// The command input window as the other forms see it: loaded on demand, at
// most one, unloaded when it closes. Every verb does nothing while no
// window is loaded, unless it says it loads one. The program implements it
// over the window itself; the widget tests with a recording stand-in.
class CommandInputPort {
  public:
    virtual ~CommandInputPort() = default;

    virtual bool IsLoaded() const = 0;
    virtual bool IsVisible() const = 0;
    // Loads the window when none is loaded; it is placed, not shown.
    virtual void Load() = 0;
    // Loads it when needed, shows it modeless and puts the focus into its
    // input box.
    virtual void Show() = 0;
    // Shows the loaded window in answer to a hot key pressed at X server
    // time timestamp, the focus in its input box.
    virtual void ShowForKeyPress(std::uint32_t timestamp) = 0;
    // Re-applies its placement rules.
    virtual void FormMoved() = 0;
    // Brings the loaded window to a screen corner for the corner watcher:
    // moved to corner (twips; the far edges stand at the right and bottom
    // of screen, the monitor whose corner it is, the whole screen with one
    // monitor), placed by its own rules, which pull it back onto that
    // screen, and shown there in the topmost band.
    virtual void ShowAtCorner(TwipsPoint corner, const TwipsRect& screen) = 0;
    // Puts it in front without activating it: into the topmost band, or
    // only on top of the ordinary windows.
    virtual void BringToFront(bool topMost) = 0;
    // Unloads it (its position is saved). True when no window is loaded
    // afterwards.
    virtual bool Unload() = 0;

    // The text of its input box, and replacing it; the focus stays where
    // it is.
    virtual QString InputText() const = 0;
    virtual void SetInputText(const QString& text) = 0;
};

}  // namespace tovix
