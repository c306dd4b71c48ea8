#include "FakeNetwork.h"

namespace tovix {

bool FakeNetwork::available() const {
    return isAvailable;
}

bool FakeNetwork::mount(const QString& address) {
    mountRequests.push_back(address);
    return mountable.contains(address);
}

}  // namespace tovix
