#pragma once
// The real tovixlanch program, run as a user runs it: its own process on the
// test desktop, with the test's environment (changed as the test likes),
// its standard output on the test's and its standard error kept for the
// test to read. The waits answer with the reason when they fail.

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <utility>

namespace tovix {

class X11TestClient;

class RunningProgram {
  public:
    // The class name of the program's windows (WM_CLASS); its message
    // boxes carry it too.
    static constexpr const char* kWindowClass = "TovixLanch";
    // The main window's size in the compact launcher style (the default),
    // in pixels.
    static constexpr int kCompactWidth = 186;
    static constexpr int kCompactHeight = 109;
    // The program file under test.
    static QString programPath();

    // Variables set for the program on top of the test's own environment.
    using Environment = QList<std::pair<QString, QString>>;

    // The program under test, or another copy of it (an installed one).
    explicit RunningProgram(QString program = programPath());
    // Kills the program if it still runs.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // The environment the program starts with, taken from the test's own
    // at the first call (and at start() when never called); changed before
    // start().
    QProcessEnvironment& environment();
    // The folder the program starts in (nothing: the test's own); set
    // before start().
    void setWorkingDirectory(const QString& folder) { process_.setWorkingDirectory(folder); }
    // The program is to run as another user (the unprivileged user of an
    // input method, when the test runs as root); called before start(). A
    // start whose change of user fails ends the child at once (status 127).
    void runAs(unsigned uid, unsigned gid);
    // Starts the program with the variables added to its environment; the
    // test fails when it does not start (ASSERT_TRUE on the answer stops it).
    ::testing::AssertionResult start(const Environment& variables = {},
                                     const QStringList& arguments = {});

    qint64 pid() const { return process_.processId(); }
    bool running() const { return process_.state() != QProcess::NotRunning; }

    // The first viewable window of the program, once there is one: the main
    // window unless the program shows a message box first. Nothing when
    // none shows in time or the program ends first.
    std::optional<xcb_window_t> waitForWindow(const X11TestClient& x, int milliseconds = 15000);

    // Signals the program while it runs (never a process id of 0, which
    // would reach the test's own process group).
    void signal(int number) const;
    // SIGTERM, as a session does.
    void sendTerm() const;
    // SIGTERM and the wait: the program saves and ends with status 0.
    ::testing::AssertionResult terminate(int milliseconds = 15000);
    // The program ended by itself, normally and with status 0.
    ::testing::AssertionResult waitForExit(int milliseconds = 15000);
    // The program ended by itself, normally and with the given status.
    ::testing::AssertionResult waitForExitCode(int code, int milliseconds = 15000);
    // SIGKILL: the program ends wherever it stands.
    void kill();

    // What the program wrote to standard error so far.
    const QByteArray& standardError();
    // How the process stands, in words: running, ended with a code, or
    // ended by a signal, with the end of its standard error.
    std::string describe();

  private:
    QString program_;
    std::optional<std::pair<unsigned, unsigned>> user_;  // uid, gid
    std::optional<QProcessEnvironment> environment_;
    QProcess process_;
    QByteArray error_;
};

}  // namespace tovix
