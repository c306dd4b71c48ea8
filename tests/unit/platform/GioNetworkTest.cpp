#include <gtest/gtest.h>

#include "platform/linux/GioNetwork.h"

namespace tovix {
namespace {

TEST(GioNetwork, AddressesThatCannotBeMountedFail) {
    // The test session has no GVfs daemons: nothing remote mounts, and every
    // refusal comes back as a failure, not as success and not as a hang.
    GioNetwork network(5000);
    for (const char* address :
         {"", "   ", "not an address", "file:///tmp", "/tmp", "smb://127.0.0.1/share",
          "sftp://127.0.0.1/", "no-such-scheme://host/"}) {
        EXPECT_FALSE(network.mount(QString::fromUtf8(address))) << address;
    }
}

}  // namespace
}  // namespace tovix
