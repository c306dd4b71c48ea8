/*
 * Lets a test drive a mount and its listener. The caller owns the mount, while the network keeps a
 * plain pointer to the newest one, so the network must outlive its mounts.
 */
#include "FakeNetwork.h"

#include <QTimer>

namespace tovix {

FakeNetworkMount::FakeNetworkMount(FakeNetwork& network, NetworkMountListener& listener)
    : network_(network), listener_(listener) {
    network_.last_ = this;
}

FakeNetworkMount::~FakeNetworkMount() {
    // An older mount destroyed late must not clear the pointer to a newer one.
    if (network_.last_ == this) {
        network_.last_ = nullptr;
    }
}

void FakeNetworkMount::finish(bool mounted) {
    // The listener hears of the end once, even when a cancel follows a finish.
    if (finished) {
        return;
    }
    finished = true;
    listener_.mountFinished(mounted);
}

void FakeNetworkMount::cancel() {
    ++cancels;
    // With the mount as context, the timer is dropped if the mount is destroyed first.
    QTimer::singleShot(0, this, [this] { finish(false); });
}

bool FakeNetwork::available() const {
    return isAvailable;
}

std::unique_ptr<NetworkMount> FakeNetwork::startMount(const QString& address,
                                                      NetworkMountListener& listener) {
    mountRequests.push_back(address);
    auto mount = std::make_unique<FakeNetworkMount>(*this, listener);
    if (onStart) {
        FakeNetworkMount* started = mount.get();
        // Waits until startMount has returned, so the caller can hold the mount before onStart
        // acts on it.
        QTimer::singleShot(0, started, [this, started] { onStart(*started); });
    }
    return mount;
}

}  // namespace tovix
