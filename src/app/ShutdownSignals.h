#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tovix {

// Turns SIGTERM and SIGHUP (the session ending, a log-out, a kill) into a
// call on the user-interface thread: the signal handler only writes one byte
// into a pipe that the event loop reads.
class ShutdownSignals : public QObject {
    Q_OBJECT
  public:
    explicit ShutdownSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~ShutdownSignals() override;
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

    bool installed() const { return notifier_ != nullptr; }

  private:
    void readSignal();

    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tovix
