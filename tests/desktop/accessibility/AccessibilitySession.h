#pragma once
// A desktop session with accessibility as at-spi2 gives it: a private
// session bus, at-spi2's real bus launcher on it (which starts the
// accessibility bus and its registry when first asked) and the session's
// switch (org.a11y.Status); and the questions a screen reader asks,
// through a pyatspi probe (a11y-probe.py). Everything started here ends
// with the test.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "PrivateSessionBus.h"
#include "RunningProgram.h"

namespace tovix {

class AccessibilitySession {
  public:
    // The application name the program registers under.
    static constexpr const char* kApplication = "TovixLanch";

    AccessibilitySession();
    ~AccessibilitySession();
    AccessibilitySession(const AccessibilitySession&) = delete;
    AccessibilitySession& operator=(const AccessibilitySession&) = delete;

    // The bus and the launcher run, org.a11y.Bus is on the bus.
    bool started() const { return started_; }
    // The session's accessibility switch: IsEnabled (or, with
    // screenReader, ScreenReaderEnabled) set through org.a11y.Status.
    bool setEnabled(bool on, bool screenReader = false);
    // What a program of the session is started with.
    RunningProgram::Environment environment() const;

    // The probe's answer to a request (its lines), or nothing when it
    // failed or took more than 30 s.
    std::optional<QStringList> probe(const QStringList& request) const;
    // Whether the application is registered now.
    bool registered() const;
    // Waits until the application is registered.
    bool waitRegistered() const;
    // Every object of the application's windows as the probe's lines (one
    // JSON object each).
    QStringList tree() const;
    // The "Press" action of the showing object with this role and name.
    bool press(const QString& role, const QString& name) const;

  private:
    QProcessEnvironment probeEnvironment() const;

    std::unique_ptr<test::PrivateSessionBus> bus_;
    QProcess launcher_;
    bool started_ = false;
};

// The probe's focus and name events of the application, read as they come.
class AccessibilityEvents {
  public:
    explicit AccessibilityEvents(const AccessibilitySession& session);
    ~AccessibilityEvents();
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    // The listener has registered with the registry.
    bool ready() const { return ready_; }
    // The next focus event ("role<TAB>name<TAB>description"), skipping name
    // events; nothing when none comes in time.
    std::optional<QString> nextFocus(int milliseconds = 15000);
    // Waits for a name event of an object with this role whose name is
    // `name`; focus events on the way are dropped.
    bool waitName(const QString& role, const QString& name, int milliseconds = 15000);
    // Drops what came so far.
    void clear();

  private:
    std::optional<QString> nextLine(int milliseconds);

    QProcess listener_;
    QByteArray buffered_;
    bool ready_ = false;
};

}  // namespace tovix
