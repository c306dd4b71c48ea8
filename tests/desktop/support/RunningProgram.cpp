#include "RunningProgram.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QProcessEnvironment>

#include "WaitUntil.h"
#include "X11TestClient.h"

namespace tovix {

QString RunningProgram::programPath() {
    return QStringLiteral(TOVIX_PROGRAM);
}

RunningProgram::~RunningProgram() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

void RunningProgram::start(const Environment& environment, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment) {
        env.insert(name, value);
    }
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(program_, arguments);
    ASSERT_TRUE(process_.waitForStarted(5000));
}

std::optional<xcb_window_t> RunningProgram::waitForWindow(const X11TestClient& x) const {
    std::optional<xcb_window_t> found;
    WaitUntil([&] {
        for (xcb_window_t window : x.windowsOfClass(kWindowClass)) {
            if (x.viewable(window)) {
                found = window;
                return true;
            }
        }
        return false;
    });
    return found;
}

void RunningProgram::sendTerm() {
    // Never kill(0, ...): that would reach the whole process group.
    if (const qint64 pid = process_.processId(); pid > 0) {
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    }
}

bool RunningProgram::terminate() {
    sendTerm();
    return waitForExit();
}

bool RunningProgram::waitForExit() {
    return WaitUntil([&] { return process_.state() == QProcess::NotRunning; }) &&
           process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

}  // namespace tovix
