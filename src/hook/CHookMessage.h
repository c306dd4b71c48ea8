#pragma once

#include <QObject>
#include <QtGlobal>

class QWidget;

namespace tovix {

class WindowProcedure;

// Lets a form see every message of its window before the window's own
// procedure handles it. The hook only observes: each message goes on
// unchanged afterwards, and the previous procedure's result is the
// message's result.
//
// One object per hooked window. The object links itself to the window
// through a window property named after the window's handle.
class CHookMessage : public QObject {
    Q_OBJECT
  public:
    CHookMessage();
    ~CHookMessage() override;
    CHookMessage(const CHookMessage&) = delete;
    CHookMessage& operator=(const CHookMessage&) = delete;

    // Installs the hook on the form's window; nothing when this object is
    // already hooked.
    void Hook(QWidget* frmHook);
    // Removes the hook; nothing when this object is not hooked.
    void UnHook();
    // Called by the shared hook procedure once per message.
    qint32 CallBackWindowProc(qint32 hWnd, qint32 uMsg, qint32 wParam, qint32 lParam);

    qint32 hookedWindow() const { return hWndHooked; }

  Q_SIGNALS:
    // Raised for every message, before it reaches the previous procedure.
    void WindowProc(qint32 hWnd, qint32 uMsg, qint32 wParam, qint32 lParam);

  private:
    qint32 hWndHooked = 0;
    WindowProcedure* lpPrevWndProc = nullptr;
};

}  // namespace tovix
