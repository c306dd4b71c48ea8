// When only a new D-Bus autolaunch would give a session bus: the rule by a
// table, and the clues read from the environment and the runtime folder.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/AccessibilityBus.h"

namespace tovix {
namespace {

// Tests the decision whether a session bus could come only from a new autolaunch, and the
// gathering of the clues it rests on. The decision is a pure function over a set of flags, so a
// table covers it without touching the system. Reading the clues depends on the process
// environment and on a socket in the runtime folder, so the last test replaces both with its own.
// Two helper classes make those changes and undo them in their destructors, which lets nested
// blocks try one clue at a time.
TEST(AccessibilityBus, OnlyWhenNothingNamesOrRunsABus) {
    struct Case {
        const char* name;
        SessionBusClues clues;
        bool onlyANewAutolaunch;
    };
    // Flags not named in a row are expected to be false, so {} stands for no clue at all. Each
    // single clue is enough to turn the answer to false.
    const Case cases[] = {
        {"nothing at all", {}, true},
        {"a session bus address", {.sessionAddressSet = true}, false},
        {"an accessibility bus address", {.accessibilityAddressSet = true}, false},
        {"the user's bus socket", {.userBusSocket = true}, false},
        {"a bus autolaunched for the display", {.autolaunchedBus = true}, false},
        {"everything", {true, true, true, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnlyANewAutolaunchGivesASessionBus(c.clues), c.onlyANewAutolaunch);
    }
}

// The name is a fixed prefix, then the two arguments joined by an underscore. It has to match
// dbus-launch's own spelling exactly, or a bus that is already running for the display would not
// be found.
TEST(AccessibilityBus, TheSelectionDbusLaunchOwns) {
    EXPECT_EQ(AutolaunchSelectionName("kumi", "3d1219c7c4c5404aaa1f6d2a48adfda4"),
              QByteArray("_DBUS_SESSION_BUS_SELECTION_kumi_3d1219c7c4c5404aaa1f6d2a48adfda4"));
}

// Sets a variable for the life of the object, then puts the old value back.
class ScopedVariable {
  public:
    // The old state is read in the initializer list, before the body overwrites it. had_ is needed
    // because qgetenv() returns an empty array both for an unset variable and for an empty one.
    // Only the name's pointer is kept, so the text must outlive the object.
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedVariable() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A listening Unix socket at the path, closed with the object.
class SocketFile {
  public:
    explicit SocketFile(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // A path that fills sun_path completely is refused as well, which leaves room for the
        // terminating zero that the cleared structure supplies. Returning here leaves bound_
        // false.
        if (fd_ < 0 || static_cast<std::size_t>(name.size()) >= sizeof(address.sun_path)) {
            return;
        }
        std::copy(name.begin(), name.end(), address.sun_path);
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                 ::listen(fd_, 1) == 0;
    }
    // Closes the descriptor only. The socket's file stays in the folder until the temporary folder
    // is removed.
    ~SocketFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;
    bool bound() const { return bound_; }

  private:
    int fd_;
    bool bound_ = false;
};

TEST(AccessibilityBus, CluesOfTheEnvironmentAndTheRuntimeFolder) {
    QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/bus-XXXXXX"));
    ASSERT_TRUE(runtime.isValid());
    const QString socketPath = runtime.filePath(QStringLiteral("bus"));
    ScopedVariable runtimeFolder("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    ScopedVariable noSession("DBUS_SESSION_BUS_ADDRESS", QByteArray());
    ScopedVariable noAccessibility("AT_SPI_BUS_ADDRESS", QByteArray());

    // Empty variables name nothing; without a display no autolaunched bus
    // can be found.
    EXPECT_EQ(ReadSessionBusClues(nullptr), SessionBusClues{});
    {
        // Hides the empty value set above, and the end of the block puts that back, so the next
        // block again starts with no clue.
        ScopedVariable session("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
        EXPECT_EQ(ReadSessionBusClues(nullptr), SessionBusClues{.sessionAddressSet = true});
    }
    {
        ScopedVariable accessibility("AT_SPI_BUS_ADDRESS", "unix:abstract=/tmp/at-spi");
        EXPECT_EQ(ReadSessionBusClues(nullptr), SessionBusClues{.accessibilityAddressSet = true});
    }
    // A plain file named bus is no bus.
    {
        QFile plain(socketPath);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.close();
        EXPECT_EQ(ReadSessionBusClues(nullptr), SessionBusClues{});
        // bind() fails on a path that already exists, so the plain file has to go before the
        // socket is made.
        ASSERT_TRUE(QFile::remove(socketPath));
    }
    SocketFile socket(socketPath);
    ASSERT_TRUE(socket.bound());
    EXPECT_EQ(ReadSessionBusClues(nullptr), SessionBusClues{.userBusSocket = true});
}

}  // namespace
}  // namespace tovix
