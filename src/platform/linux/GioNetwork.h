#pragma once

#include "platform/Network.h"

namespace tovix {

// Remote folders through GIO's virtual file system (GVfs): smb://, sftp://,
// ftp://, dav:// and davs:// addresses are mounted by its daemons and then
// appear as folders under the user's GVfs folder.
class GioNetwork final : public Network {
  public:
    // How long a mount may run on its own (not counting the time the user
    // takes to answer) before it is cancelled.
    explicit GioNetwork(int mountTimeoutMs = 30000);

    // True when the default GIO file system reaches Windows shares or SSH
    // servers (GVfs and its daemons are there).
    bool available() const override;
    // Mounts the volume the address lies on, asking the listener for a
    // login or an answer when the server wants one. Runs in the event loop:
    // GIO's answers come through GLib's default main context, which Qt's
    // event loop runs.
    std::unique_ptr<NetworkMount> startMount(const QString& address,
                                             NetworkMountListener& listener) override;

  private:
    int mountTimeoutMs_;
};

}  // namespace tovix
