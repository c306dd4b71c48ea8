/*
 * Runs outside command-line tools as blocking child processes and reduces their outcome to one
 * bool, with mouse clicks built on top.
 */
#include "RunTool.h"

#include <QProcess>

namespace tovix {

bool RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A failed start makes waitForFinished false too, so exitCode is read only after a real end.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool ClickInWindow(quint32 window, int x, int y) {
    return RunTool(
        QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
         QString::number(x), QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

}  // namespace tovix
