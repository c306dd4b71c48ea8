// Mounts through GIO where no GVfs daemon runs (the test session has no
// session bus): every attempt must end as a failure, once, from the event
// loop, and never hang.
#include <gtest/gtest.h>

#include <optional>

#include "WaitUntil.h"
#include "platform/linux/GioNetwork.h"

namespace tovix {
namespace {

// What a mount told its listener.
struct RecordingListener final : NetworkMountListener {
    int logins = 0;
    int questions = 0;
    int finishes = 0;
    std::optional<bool> mounted;

    void loginRequested(const NetworkLoginRequest&) override { ++logins; }
    void questionAsked(const QString&, const QStringList&) override { ++questions; }
    void requestWithdrawn() override {}
    void mountFinished(bool result) override {
        ++finishes;
        mounted = result;
    }
};

TEST(GioNetwork, AddressesThatCannotBeMountedFailFromTheEventLoop) {
    GioNetwork network(5000);
    EXPECT_FALSE(network.available());
    for (const char* address :
         {"", "   ", "not an address", "file:///tmp", "/tmp", "smb://127.0.0.1/share",
          "sftp://127.0.0.1/", "ftp://127.0.0.1:1/", "no-such-scheme://host/"}) {
        SCOPED_TRACE(address);
        RecordingListener listener;
        const std::unique_ptr<NetworkMount> mount =
            network.startMount(QString::fromUtf8(address), listener);
        EXPECT_FALSE(listener.mounted.has_value()) << "answered inside startMount";
        ASSERT_TRUE(WaitUntil([&] { return listener.mounted.has_value(); }));
        EXPECT_FALSE(*listener.mounted);
        EXPECT_EQ(listener.finishes, 1);
        EXPECT_EQ(listener.logins + listener.questions, 0);
    }
}

TEST(GioNetwork, ACancelledMountFailsOnceAndADestroyedOneSaysNothing) {
    GioNetwork network(5000);
    {
        RecordingListener listener;
        const std::unique_ptr<NetworkMount> mount =
            network.startMount(QStringLiteral("smb://127.0.0.1/share"), listener);
        mount->cancel();
        mount->cancel();
        ASSERT_TRUE(WaitUntil([&] { return listener.mounted.has_value(); }));
        EXPECT_FALSE(*listener.mounted);
        EXPECT_EQ(listener.finishes, 1);
    }
    RecordingListener forgotten;
    network.startMount(QStringLiteral("sftp://127.0.0.1/"), forgotten).reset();
    // GIO answers in order: once a later mount has its answer, the destroyed
    // one has had its own, and it reached no listener.
    RecordingListener later;
    const std::unique_ptr<NetworkMount> mount =
        network.startMount(QStringLiteral("sftp://127.0.0.1/"), later);
    ASSERT_TRUE(WaitUntil([&] { return later.mounted.has_value(); }));
    EXPECT_EQ(forgotten.finishes, 0);
}

}  // namespace
}  // namespace tovix
