#pragma once

#include <QString>
#include <QStringList>

namespace tovix {

// Runs a desktop tool (xdotool, say) to its end, at most ten seconds; true
// when it exited with 0. False when it could not start, crashed, failed or
// took longer.
bool RunTool(const QString& program, const QStringList& arguments);

}  // namespace tovix
