/*
 * Runs the program under test as a child process and lets a test watch for its window, signal it
 * and check how it ended. Settings made through environment() and runAs() are only stored; start()
 * applies them, so they must come first. The waits poll the process state through WaitUntil, and a
 * failed one reports through describe(), which adds the end of the collected standard error.
 * Destruction kills a program that still runs.
 */
#include "RunningProgram.h"

#include <grp.h>
#include <signal.h>
#include <unistd.h>

#include <iostream>

#include "WaitUntil.h"
#include "X11TestClient.h"

namespace tovix {

QString RunningProgram::programPath() {
    return QStringLiteral(TOVIX_PROGRAM);
}

RunningProgram::RunningProgram(QString program) : program_(std::move(program)) {}

QProcessEnvironment& RunningProgram::environment() {
    if (!environment_) {
        environment_ = QProcessEnvironment::systemEnvironment();
    }
    return *environment_;
}

RunningProgram::~RunningProgram() {
    kill();
}

void RunningProgram::runAs(unsigned uid, unsigned gid) {
    user_ = std::pair(uid, gid);
}

::testing::AssertionResult RunningProgram::start(const Environment& variables,
                                                 const QStringList& arguments) {
    // This is a copy, so the variables given here count for this start only; they replace entries
    // of the same name.
    QProcessEnvironment env = environment();
    for (const auto& [name, value] : variables) {
        env.insert(name, value);
    }
    process_.setProcessEnvironment(env);
    if (user_) {
        // In the child, before the program runs: groups, then the group,
        // then the user (after which no change back is possible).
        const auto uid = static_cast<uid_t>(user_->first);
        const auto gid = static_cast<gid_t>(user_->second);
        process_.setChildProcessModifier([uid, gid] {
            // Dropping the supplementary groups needs privileges, so it is skipped when the
            // process already runs as that user. A change from root without it would keep root's
            // groups.
            if ((getuid() != uid && ::setgroups(0, nullptr) != 0) ||
                ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0) {
                ::_exit(127);
            }
        });
    }
    process_.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process_.start(program_, arguments);
    if (!process_.waitForStarted(5000)) {
        // Recorded as well as returned, so the test fails even when the caller ignores the answer.
        ADD_FAILURE() << program_.toStdString() << " did not start";
        return ::testing::AssertionFailure() << program_.toStdString() << " did not start";
    }
    return ::testing::AssertionSuccess();
}

std::optional<xcb_window_t> RunningProgram::waitForWindow(const X11TestClient& x,
                                                          int milliseconds) {
    std::optional<xcb_window_t> found;
    WaitUntil(
        [&] {
            for (xcb_window_t window : x.windowsOfClass(kWindowClass)) {
                if (x.viewable(window)) {
                    found = window;
                    return true;
                }
            }
            // An ended program stops the wait early too, so found, not the result of the wait,
            // tells whether a window showed.
            return !running();
        },
        milliseconds);
    if (!found) {
        std::cerr << "no window of the program showed; " << describe() << '\n';
    }
    return found;
}

void RunningProgram::signal(int number) const {
    if (running() && pid() > 0) {
        ::kill(static_cast<pid_t>(pid()), number);
    }
}

void RunningProgram::sendTerm() const {
    signal(SIGTERM);
}

::testing::AssertionResult RunningProgram::terminate(int milliseconds) {
    sendTerm();
    return waitForExit(milliseconds);
}

::testing::AssertionResult RunningProgram::waitForExit(int milliseconds) {
    return waitForExitCode(0, milliseconds);
}

::testing::AssertionResult RunningProgram::waitForExitCode(int code, int milliseconds) {
    if (!WaitUntil([&] { return !running(); }, milliseconds)) {
        return ::testing::AssertionFailure() << describe();
    }
    // An exit code means something only after a normal exit, so death by a signal fails here
    // whatever code is expected.
    if (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != code) {
        return ::testing::AssertionFailure() << describe();
    }
    return ::testing::AssertionSuccess();
}

void RunningProgram::kill() {
    if (running()) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

const QByteArray& RunningProgram::standardError() {
    // Reading empties the buffer of the process, so the pieces are gathered in error_ and each
    // call returns the whole text so far.
    error_ += process_.readAllStandardError();
    return error_;
}

std::string RunningProgram::describe() {
    std::string state;
    if (running()) {
        state = "it still runs as pid " + std::to_string(pid());
    } else if (process_.exitStatus() == QProcess::CrashExit) {
        state = "it was ended by a signal";
    } else {
        state = "it ended with exit code " + std::to_string(process_.exitCode());
    }
    const QByteArray error = standardError().right(2000);
    return error.isEmpty() ? state : state + "; its standard error: " + error.toStdString();
}

}  // namespace tovix
