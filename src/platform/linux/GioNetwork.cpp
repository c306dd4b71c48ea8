/*
 * Tells whether remote mounts can be offered, and starts them. available() walks the
 * null-terminated scheme list of GIO's default file system until it meets "smb" or "sftp";
 * startMount hands each address to a new GioMount with the configured time limit.
 */
#include "platform/linux/GioNetwork.h"

#include <gio/gio.h>

#include <cstring>

#include "platform/linux/GioMount.h"

namespace tovix {

GioNetwork::GioNetwork(int mountTimeoutMs) : mountTimeoutMs_(mountTimeoutMs) {}

bool GioNetwork::available() const {
    GVfs* vfs = g_vfs_get_default();
    if (vfs == nullptr) {
        return false;
    }
    const gchar* const* schemes = g_vfs_get_supported_uri_schemes(vfs);
    for (; schemes != nullptr && *schemes != nullptr; ++schemes) {
        if (std::strcmp(*schemes, "smb") == 0 || std::strcmp(*schemes, "sftp") == 0) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<NetworkMount> GioNetwork::startMount(const QString& address,
                                                     NetworkMountListener& listener) {
    return std::make_unique<GioMount>(address, listener, mountTimeoutMs_);
}

}  // namespace tovix
