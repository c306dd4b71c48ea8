#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "hook/WindowProcedure.h"

namespace tovix {

// The one window procedure installed on every hooked window. It finds the
// window's hook object through the window property named after the
// window's handle and lets that object see the message.
namespace SHookMessage {

// The property name for a window: its handle in decimal, with a minus sign
// for a negative value.
QByteArray HookPropertyName(qint32 hWnd);

WindowProcedure& HookWindowProc();

}  // namespace SHookMessage

}  // namespace tovix
