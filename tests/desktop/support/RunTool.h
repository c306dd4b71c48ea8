#pragma once

#include <QString>
#include <QStringList>

namespace tovix {

// Runs a desktop tool (xdotool, say) to its end, at most ten seconds; true
// when it exited with 0. False when it could not start, crashed, failed or
// took longer.
bool RunTool(const QString& program, const QStringList& arguments);

// Moves the pointer into a window and clicks the first button there, as a
// user does (xdotool, through XTest); true when xdotool did it.
bool ClickInWindow(quint32 window, int x = 20, int y = 20);

}  // namespace tovix
