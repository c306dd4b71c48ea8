#pragma once

#include <QObject>

namespace tovix {

// Who the program is on the desktop, set once the application object
// exists: the desktop entry it belongs to (tovixlanch.desktop, which
// panels and a Wayland compositor match windows with) and the desktop's
// icon theme for the icons of registered files where Qt's platform theme
// names none (AdoptDesktopIconTheme). The window icon comes with
// WindowIconAfterFirstPaint.
void ApplyDesktopIdentity();

// The program's window icon: the icon theme's tovixlanch, else the one
// built in. Asking the theme reads the whole of it (its index and, where it
// has no such icon, every folder of it and of the themes it inherits),
// about a quarter of the work of a start before the first picture. So the
// icon is set just after the first window has painted (the window manager
// and the panel take it up as it changes), or when setNow is called, at
// most once.
class WindowIconAfterFirstPaint : public QObject {
  public:
    // Waits for the first paint of any window of the program.
    WindowIconAfterFirstPaint();

    // Sets the icon now, unless it is set already (a program whose window
    // starts hidden has nothing to paint first).
    void setNow();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool waiting_ = true;
    bool set_ = false;
};

}  // namespace tovix
