#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace tovix::test {

// A private session bus (dbus-daemon, a child of the test that ends with
// it) and a connection to it; with a configuration file of the test's, a
// bus set up by that. Services the bus starts on demand (GVfs's daemons,
// say) get the test's environment.
class PrivateSessionBus {
  public:
    explicit PrivateSessionBus(const QString& configFile = QString());
    ~PrivateSessionBus();
    bool started() const { return !address_.isEmpty(); }
    const QString& address() const { return address_; }
    QDBusConnection connection() const;

  private:
    QProcess daemon_;
    QString address_;
    QString connectionName_;
};

}  // namespace tovix::test
