#pragma once
// What dbus-launch (dbus-x11, installed on most X11 desktops) does on the
// test's display: libdbus and GIO "autolaunch" a session bus through it
// when nothing names one, and a bus it starts stays, with a dbus-launch
// process that watches the display, until the display ends.

#include <QString>
#include <QStringList>
#include <optional>

namespace tovix {

class X11TestClient;

// The machine's dbus-launch, which libdbus starts by its full path before
// any on PATH; nothing when it is not installed.
std::optional<QString> MachineDbusLaunch();

// Whether a bus dbus-launch started for this user runs for the test's
// display: its X selection (_DBUS_SESSION_BUS_SELECTION_<user>_<machine id>)
// is owned.
bool AutolaunchedBusRuns(X11TestClient& x);

// The process ids of the dbus-launch processes started from this test
// (their environment names its root, TOVIX_TEST_ROOT).
QStringList DbusLaunchesOfThisTest();

// A bus the machine's dbus-launch starts for the test's display, as an
// autolaunch would: found by any later autolaunch for the display. Ended,
// with the process that watches the display, when this goes.
class AutolaunchedBus {
  public:
    explicit AutolaunchedBus(X11TestClient& x);
    ~AutolaunchedBus();
    AutolaunchedBus(const AutolaunchedBus&) = delete;
    AutolaunchedBus& operator=(const AutolaunchedBus&) = delete;

    // Empty when it could not be started.
    const QString& address() const { return address_; }
    // The process ids of the connections on the bus (the bus's own
    // connections and the test's left out); nothing when it cannot say.
    QList<uint> connectedProcesses() const;

  private:
    X11TestClient& x_;
    QString address_;
    qint64 busPid_ = 0;
};

}  // namespace tovix
