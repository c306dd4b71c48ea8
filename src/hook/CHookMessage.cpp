#include "hook/CHookMessage.h"

#include <QWidget>

#include "hook/SHookMessage.h"
#include "hook/WindowProcedure.h"

namespace tovix {

CHookMessage::CHookMessage() = default;

CHookMessage::~CHookMessage() {
    if (hWndHooked != 0) {
        UnHook();
    }
}

void CHookMessage::Hook(QWidget* frmHook) {
    if (hWndHooked != 0 || !frmHook) {
        return;
    }
    hWndHooked = WindowProcedures::WindowHandle(frmHook);
    // The property first, so the first message through the hook procedure
    // already finds this object.
    WindowProcedures::SetProp(hWndHooked, SHookMessage::HookPropertyName(hWndHooked), this);
    lpPrevWndProc =
        WindowProcedures::SetWindowProcedure(hWndHooked, &SHookMessage::HookWindowProc());
}

void CHookMessage::UnHook() {
    if (hWndHooked == 0) {
        return;
    }
    // The procedure first, so no message reaches the hook procedure without
    // finding its object.
    WindowProcedures::SetWindowProcedure(hWndHooked, lpPrevWndProc);
    WindowProcedures::RemoveProp(hWndHooked, SHookMessage::HookPropertyName(hWndHooked));
    lpPrevWndProc = nullptr;
    hWndHooked = 0;
}

qint32 CHookMessage::CallBackWindowProc(qint32 hWnd, qint32 uMsg, qint32 wParam, qint32 lParam) {
    Q_EMIT WindowProc(hWnd, uMsg, wParam, lParam);
    return WindowProcedures::CallWindowProc(lpPrevWndProc, hWnd, uMsg, wParam, lParam);
}

}  // namespace tovix
