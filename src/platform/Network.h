#pragma once

#include <QString>

namespace tovix {

class Network {
public:
    virtual ~Network() = default;
    // Whether remote folders can be reached at all (GIO's virtual file
    // system is there).
    virtual bool available() const = 0;
    // Mounts a server address (smb://, sftp://, dav://). False on any
    // failure.
    virtual bool mount(const QString& address) = 0;
};

}  // namespace tovix
