#pragma once
// The real tovixlanch program, run as a user runs it: its own process on the
// test desktop, with the test's environment and its output on the test's.

#include <xcb/xcb.h>

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace tovix {

class X11TestClient;

class RunningProgram {
  public:
    // The class name of the program's main window (WM_CLASS).
    static constexpr const char* kWindowClass = "TovixLanch";
    // The program file under test.
    static QString programPath();

    // Variables set for the program on top of the test's own environment.
    using Environment = QList<std::pair<QString, QString>>;

    // The program under test, or another copy of it (an installed one).
    explicit RunningProgram(QString program = programPath()) : program_(std::move(program)) {}
    // Kills the program if it still runs.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Starts the program; the test fails when it does not start.
    void start(const Environment& environment = {}, const QStringList& arguments = {});

    // The program's viewable main window, once it shows; nothing when none
    // shows in time.
    std::optional<xcb_window_t> waitForWindow(const X11TestClient& x) const;

    // Asks the program to end (SIGTERM), as a session does.
    void sendTerm();
    // Asks it to end and waits; true when it ended cleanly (exit code 0).
    bool terminate();
    // Waits for the program to end by itself; true when it ended cleanly.
    bool waitForExit();

    // The process id while it runs; 0 otherwise.
    qint64 processId() const { return process_.processId(); }

  private:
    QString program_;
    QProcess process_;
};

}  // namespace tovix
