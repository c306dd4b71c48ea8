#include "hook/SHookMessage.h"

#include "hook/CHookMessage.h"

namespace tovix::SHookMessage {

namespace {
class HookProcedure final : public WindowProcedure {
  public:
    qint32 handle(qint32 hWnd, qint32 uMsg, qint32 wParam, qint32 lParam) override {
        // A borrowed pointer: the form's oHookMessage owns the object.
        auto* hook =
            static_cast<CHookMessage*>(WindowProcedures::GetProp(hWnd, HookPropertyName(hWnd)));
        if (!hook) {
            return 0;
        }
        return hook->CallBackWindowProc(hWnd, uMsg, wParam, lParam);
    }
};
}  // namespace

QByteArray HookPropertyName(qint32 hWnd) {
    return QByteArray::number(hWnd);
}

WindowProcedure& HookWindowProc() {
    // Stateless: one procedure serves every hooked window.
    static HookProcedure procedure;
    return procedure;
}

}  // namespace tovix::SHookMessage
