// A hot key's message, from its press or from another invocation of the
// program that asks for what the key does.
#include "hook/WindowMessage.h"
#include "hook/WindowProcedure.h"
#include "mainwindow/frmMain.h"

namespace tovix {

void frmMain::SendHotKey(int id, std::uint32_t timestamp) {
    hotKeyTime_ = timestamp;
    WindowProcedures::SendMessage(this, WindowMessage::WM_HOTKEY, id, 0);
}

}  // namespace tovix
