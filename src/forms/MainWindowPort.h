#pragma once

#include <cstdint>
#include <optional>

#include "forms/ScreenArea.h"
#include "forms/Twips.h"

class QMimeData;

namespace tovix {

// The main window as the other forms see it: the
// state they read and the verbs they call, in twips, without widgets.
// frmMain implements it; the program hands it to every form it builds, and
// the widget tests hand a recording stand-in (tests/fakes).
class MainWindowPort {
  public:
    virtual ~MainWindowPort() = default;

    // The main window's pixel-twips conversion, the screen as the forms
    // read it, and the main window's outer rectangle, all in twips.
    virtual TwipsScale Scale() const = 0;
    virtual TwipsSize ScreenSize() const = 0;
    virtual TwipsRect WindowRect() const = 0;

    // Whether the main window knows a taskbar (its handle is not 0).
    virtual bool TaskBarKnown() const = 0;
    // Looks the taskbar up again (the main window keeps the handle found)
    // and returns its rectangle; nothing when there is none or it cannot
    // be read.
    virtual std::optional<TwipsRect> TaskBarRect() = 0;

    // The monitors. With one monitor (or none known) the screen is
    // ScreenSize at 0, 0 with the taskbar TaskBarRect gives, exactly as
    // the screen rules have always read it. With several, the screen of a
    // rectangle (twips) is the monitor holding most of it, the nearest
    // where it lies on none, with that monitor's own panel.
    virtual bool SeveralMonitors() const = 0;
    virtual ScreenArea ScreenAreaOf(const TwipsRect& rect) = 0;
    // The monitor the main window stands on; while it is hidden, the one
    // the pointer is on.
    virtual ScreenArea MainScreenArea() = 0;

    // The current type: 0 standby, 1 launcher.
    virtual std::int16_t WindowMode() const = 0;
    virtual void ChangeWindowType(std::int16_t ChangeMode, bool NoViewStyle) = 0;
    // Applies the settings records to the window, its styles and hot keys.
    virtual void RenewalFormSetting() = 0;
    // Shows the current page's slots again; nothing in standby type.
    virtual std::int16_t RenewalLanchBotton() = 0;

    // Re-applies the topmost settings of the main and command windows.
    virtual void SetFormsTopMost() = 0;
    // Makes the main window topmost without moving or sizing it.
    virtual void MakeTopMost() = 0;
    // The border of the command-input tool button: 1 while the command
    // input window is loaded, 0 afterwards.
    virtual void SetCommandInputBorder(int borderStyle) = 0;

    // Files dropped on another form, handled as a drop on the main window's
    // background.
    virtual void FileDrop(const QMimeData& data) = 0;

    // Around a modal dialog (see ModalGuard): the main window leaves the
    // topmost band when the first one opens and its topmost settings (and
    // the command window's) come back when the last one has closed. The
    // corner watcher stops while any dialog opened with stopCornerWatcher is
    // up, and runs again afterwards unless the window is closing or has
    // unloaded meanwhile.
    virtual void BeginModal(bool stopCornerWatcher) = 0;
    virtual void EndModal(bool stoppedCornerWatcher) = 0;
};

}  // namespace tovix
