#pragma once

#include "platform/Network.h"

namespace tovix {

// Remote folders through GIO's virtual file system (GVfs): smb://, sftp://,
// dav:// addresses are mounted by its daemons and then appear under the
// user's GVfs folder.
class GioNetwork final : public Network {
  public:
    // How long mount() waits for GVfs before it gives up.
    explicit GioNetwork(int mountTimeoutMs = 30000);

    // True when the default GIO file system reaches Windows shares or SSH
    // servers (GVfs and its daemons are there).
    bool available() const override;
    // Mounts the volume the address lies on. True when it is mounted now,
    // also when it was mounted before.
    bool mount(const QString& address) override;

  private:
    int mountTimeoutMs_;
};

}  // namespace tovix
