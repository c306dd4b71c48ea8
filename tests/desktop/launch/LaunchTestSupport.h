#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "PrivateSessionBus.h"

namespace tovix::test {

// Launches in these tests finish in well under a second; this is only the
// bound after which a missing record counts as a failure.
constexpr int kRecordTimeoutMs = 15000;

// The helper programs built beside the tests.
QString recorderProgram();
QString busServiceProgram();
QString plainWindowProgram();

// The test's temporary root (TOVIX_TEST_ROOT), made by the harness.
QString testRoot();
// A new empty folder under the root.
QString makeFolder(const QString& name);

// Points TOVIX_RECORD_TO at a fresh file under the root, so that the next
// recorder started records there, and returns its path.
QString expectRecord(const QString& name);
// The argument vector (argv[0] first) a recorder wrote to the file, once the
// file is there; nothing when it did not appear in time.
std::optional<QStringList> waitForRecord(const QString& file, int timeoutMs = kRecordTimeoutMs);

// One argument of a desktop entry's Exec= value, quoted so that GIO reads
// it back unchanged.
QString execArgument(const QString& argument);
// Writes a desktop entry whose Exec= is the recorder with the given Exec=
// arguments (already quoted or field codes).
void writeRecorderEntry(const QString& path, const QString& execArguments,
                        const QString& mimeTypes = {});
// Registers recorder entries in $XDG_DATA_HOME/applications as the default
// handlers of text/plain, inode/directory and x-scheme-handler/tovixtest.
// Their records start with --document, --folder and --uri. Must run before
// GIO looks at any association in the process.
void registerRecorderHandlers();

// One launch_bus_service process that owns a name on the private bus and
// records the calls it gets.
class RecordingBusService {
  public:
    RecordingBusService(const PrivateSessionBus& bus, const QString& name, const QString& path,
                        bool fail = false);
    ~RecordingBusService();
    // Whether the service owns its name.
    bool ready() const { return ready_; }
    const QString& recordFile() const { return recordFile_; }
    // The calls recorded so far, as the JSON text the service wrote;
    // waits for the first one.
    QString waitForCalls(int timeoutMs = kRecordTimeoutMs) const;

  private:
    QDBusConnection bus_;
    QString name_;
    QString recordFile_;
    QProcess process_;
    bool ready_ = false;
};

}  // namespace tovix::test
