/*
 * Signal delivery is moved into the Qt event loop through a connected socket pair: the handler
 * writes to one end, and a notifier on the other calls onSignal_. The pair is global to the
 * process, so one instance at a time can be installed.
 */
#include "app/ShutdownSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace tovix {

namespace {
int g_pipe[2] = {-1, -1};

extern "C" void WriteSignalByte(int) {
    // The interrupted code may be about to read errno, which write() can change.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}
}  // namespace

ShutdownSignals::ShutdownSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
        return;
    }
    ::fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ShutdownSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = WriteSignalByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

ShutdownSignals::~ShutdownSignals() {
    if (!notifier_) {
        return;
    }
    // Default handling returns before the descriptors close, so the handler cannot write to a
    // closed one.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void ShutdownSignals::readSignal() {
    char byte = 0;
    // Takes one byte per activation, so two waiting bytes give two calls of onSignal_.
    [[maybe_unused]] const ssize_t got = ::read(g_pipe[0], &byte, 1);
    if (onSignal_) {
        onSignal_();
    }
}

}  // namespace tovix
