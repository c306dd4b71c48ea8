#pragma once

#include <QSet>
#include <QString>
#include <vector>

#include "platform/Network.h"

namespace tovix {

// Network folders: available or not, and the addresses that mount. Records
// every mount request.
class FakeNetwork final : public Network {
  public:
    bool isAvailable = true;
    QSet<QString> mountable;
    std::vector<QString> mountRequests;

    bool available() const override;
    bool mount(const QString& address) override;
};

}  // namespace tovix
