#pragma once
// The real tovixlanch program as a test starts it: an environment of the
// test's choosing, its standard error kept for the test to read, its main
// window looked for from the X side, and every way of ending it.

#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <optional>

#include "../mainwindow/XClientWindows.h"
#include "WaitUntil.h"

namespace tovix::test {

// The class part of the program's WM_CLASS; its message boxes carry it too.
inline const QByteArray kProgramWindowClass = "TovixLanch";
// The main window's size in the compact launcher style (the default).
inline constexpr int kCompactWidth = 186;
inline constexpr int kCompactHeight = 109;

class ProgramProcess {
  public:
    ProgramProcess() : environment_(QProcessEnvironment::systemEnvironment()) {}
    ~ProgramProcess() { kill(); }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Changed before start().
    QProcessEnvironment& environment() { return environment_; }

    bool start() {
        process_.setProcessEnvironment(environment_);
        process_.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        process_.start(QStringLiteral(TOVIX_PROGRAM), {});
        return process_.waitForStarted(5000);
    }
    qint64 pid() const { return process_.processId(); }
    bool running() const { return process_.state() != QProcess::NotRunning; }

    // The first viewable window of the program, once there is one. The
    // main window unless the program shows a message box first.
    std::optional<xcb_window_t> waitForWindow(const XClientWindows& x, int milliseconds = 15000) {
        std::optional<xcb_window_t> found;
        WaitUntil(
            [&] {
                for (xcb_window_t w : x.windowsOfClass(kProgramWindowClass)) {
                    if (x.viewable(w)) {
                        found = w;
                        return true;
                    }
                }
                return !running();
            },
            milliseconds);
        return found;
    }

    // The program ended by itself, with status 0.
    ::testing::AssertionResult waitForExit(int milliseconds = 15000) {
        if (!WaitUntil([&] { return !running(); }, milliseconds)) {
            return ::testing::AssertionFailure() << "still running";
        }
        if (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0) {
            return ::testing::AssertionFailure()
                   << (process_.exitStatus() == QProcess::NormalExit ? "status " : "signal ")
                   << process_.exitCode() << "; " << standardError().constData();
        }
        return ::testing::AssertionSuccess();
    }
    // SIGTERM, as at log-out: the program saves and ends with status 0.
    ::testing::AssertionResult terminate() {
        signal(SIGTERM);
        return waitForExit();
    }
    // SIGKILL: the program ends wherever it stands.
    void kill() {
        if (running()) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    // A signal to the program while it runs (never to a process id of 0,
    // which would be the test's own process group).
    void signal(int number) const {
        if (running() && pid() > 0) {
            ::kill(static_cast<pid_t>(pid()), number);
        }
    }

    // What the program wrote to standard error so far.
    const QByteArray& standardError() {
        error_ += process_.readAllStandardError();
        return error_;
    }

  private:
    QProcessEnvironment environment_;
    QProcess process_;
    QByteArray error_;
};

}  // namespace tovix::test
