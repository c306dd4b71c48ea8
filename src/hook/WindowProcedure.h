#pragma once

#include <QByteArray>
#include <QtGlobal>

class QWidget;

namespace tovix {

// What a window does with a message it receives. A window without a
// procedure of its own uses the default one, which does nothing and
// answers 0: the forms' real work happens in their Qt event handlers.
class WindowProcedure {
  public:
    virtual ~WindowProcedure() = default;
    virtual qint32 handle(qint32 hWnd, qint32 uMsg, qint32 wParam, qint32 lParam) = 0;
};

// Windows, their procedures and their properties, addressed by window
// handle the way the hook expects. The handle of a form is its native
// window id taken as a signed 32-bit number: the id of the first native
// window it had, which stays its handle for its life even where the
// toolkit gives it a new native window.
namespace WindowProcedures {

qint32 WindowHandle(QWidget* window);
// The form whose window has the handle; nullptr when there is none.
QWidget* WindowFromHandle(qint32 hWnd);

// Replaces the window's procedure and returns the one it replaced
// (nullptr for the default procedure). Nothing happens for an unknown
// handle, and nullptr is returned.
WindowProcedure* SetWindowProcedure(qint32 hWnd, WindowProcedure* procedure);
WindowProcedure* GetWindowProcedure(qint32 hWnd);
// Runs a procedure (nullptr: the default one) for one message.
qint32 CallWindowProc(WindowProcedure* procedure, qint32 hWnd, qint32 uMsg, qint32 wParam,
                      qint32 lParam);

// Window properties: named pointers a window carries for others.
bool SetProp(qint32 hWnd, const QByteArray& name, void* value);
void* GetProp(qint32 hWnd, const QByteArray& name);
bool RemoveProp(qint32 hWnd, const QByteArray& name);
// Whether the window carries a property of that name at all.
bool HasProp(qint32 hWnd, const QByteArray& name);

// Delivers one message to the window's current procedure, synchronously,
// and returns its result; 0 for an unknown window.
qint32 SendMessage(QWidget* window, qint32 uMsg, qint32 wParam, qint32 lParam);

}  // namespace WindowProcedures

}  // namespace tovix
