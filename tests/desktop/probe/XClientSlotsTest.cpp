// The built libheapgauge.so against real X servers: the test desktop's and
// private Xvfb servers that a test starts, fills, switches to and stops. The
// USER figure is checked against the server's own client list read here; the
// connection the library keeps between calls is checked from this process's
// descriptors and from the server's side.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/res.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "probe/Probe.h"

namespace {

using Export = std::int32_t (*)(std::int32_t);

// Polls the condition until it holds or the time is up.
bool eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Sets DISPLAY (or removes it, for nullptr) for the span of a test.
class DisplayVariable {
  public:
    DisplayVariable() {
        const char* value = std::getenv("DISPLAY");
        if (value != nullptr) {
            saved_ = value;
        }
    }
    ~DisplayVariable() { set(saved_ ? saved_->c_str() : nullptr); }
    DisplayVariable(const DisplayVariable&) = delete;
    DisplayVariable& operator=(const DisplayVariable&) = delete;

    static void set(const char* value) {
        if (value != nullptr) {
            setenv("DISPLAY", value, 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    const std::string& original() const { return *saved_; }

  private:
    std::optional<std::string> saved_;
};

// An Xvfb of the test's own, with a small client limit so that it can be
// filled. It reports its display number through -displayfd once it accepts
// connections.
class PrivateXServer {
  public:
    ~PrivateXServer() { stop(); }

    bool start(int maxClients, std::optional<int> number = std::nullopt) {
        const QByteArray program = QFile::encodeName(QStandardPaths::findExecutable("Xvfb"));
        if (program.isEmpty()) {
            return false;
        }
        std::vector<std::string> words{program.toStdString()};
        if (number) {
            words.push_back(":" + std::to_string(*number));
        }
        for (const char* word :
             {"-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "320x240x24", "-maxclients"}) {
            words.emplace_back(word);
        }
        words.push_back(std::to_string(maxClients));
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);

        int report[2];
        if (pipe2(report, O_CLOEXEC) != 0) {
            return false;
        }
        const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(report[1], 3);
            dup2(quiet, 1);
            dup2(quiet, 2);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(report[1]);
        close(quiet);
        std::string text;
        pollfd wait{report[0], POLLIN, 0};
        while (pid_ > 0 && text.find('\n') == std::string::npos && poll(&wait, 1, 10000) > 0) {
            char buffer[16];
            const ssize_t got = read(report[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
        }
        close(report[0]);
        if (text.find('\n') == std::string::npos) {
            stop();
            return false;
        }
        number_ = std::stoi(text);
        return true;
    }

    // Tries display numbers from one that depends on this process, so that
    // a number can be started again after a stop without another session
    // having taken it meanwhile.
    bool startAwayFromOthers(int maxClients) {
        const int first = 1000 + static_cast<int>(getpid() % 20000);
        for (int number = first; number < first + 20; ++number) {
            if (start(maxClients, number)) {
                return true;
            }
        }
        return false;
    }

    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    int number() const { return number_; }
    std::string display() const {
        std::string name = std::to_string(number_);
        name.insert(name.begin(), ':');
        return name;
    }

  private:
    pid_t pid_ = -1;
    int number_ = -1;
};

// A connection of the test's own, which reads the server's figures.
class Observer {
  public:
    explicit Observer(const std::string& display)
        : connection_(xcb_connect(display.c_str(), nullptr)) {}
    ~Observer() { xcb_disconnect(connection_); }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    bool ok() const { return xcb_connection_has_error(connection_) == 0; }

    // The server's client limit: resource IDs have 29 bits, the low ones
    // (the mask) for one client's IDs, the rest for the client's number.
    std::uint64_t capacity() const {
        const std::uint32_t mask = xcb_get_setup(connection_)->resource_id_mask;
        return (std::uint64_t{1} << 29) / (std::uint64_t{mask} + 1);
    }

    std::uint64_t clients() const {
        xcb_res_query_clients_reply_t* reply =
            xcb_res_query_clients_reply(connection_, xcb_res_query_clients(connection_), nullptr);
        if (reply == nullptr) {
            return 0;
        }
        const std::uint64_t count = reply->num_clients;
        free(reply);
        return count;
    }

    int freePercent(std::uint64_t clients) const {
        const std::uint64_t total = capacity();
        return clients >= total ? 0 : static_cast<int>((total - clients) * 100 / total);
    }

  private:
    xcb_connection_t* connection_;
};

// Connections that do nothing but hold a slot.
class Crowd {
  public:
    explicit Crowd(std::string display) : display_(std::move(display)) {}
    ~Crowd() { clear(); }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    bool add(int count) {
        for (int i = 0; i < count; ++i) {
            if (!addOne()) {
                return false;
            }
        }
        return true;
    }
    // Connects until the server refuses; returns how many it took.
    int fill() {
        int added = 0;
        while (added < 4096 && addOne()) {
            ++added;
        }
        return added;
    }
    void clear() {
        for (xcb_connection_t* c : connections_) {
            xcb_disconnect(c);
        }
        connections_.clear();
    }

  private:
    bool addOne() {
        xcb_connection_t* c = xcb_connect(display_.c_str(), nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return false;
        }
        // A round trip: the server has taken the client in once it answers.
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        connections_.push_back(c);
        return true;
    }

    std::string display_;
    std::vector<xcb_connection_t*> connections_;
};

// The inodes of this process's open sockets, by descriptor.
std::set<std::pair<int, std::string>> openSockets() {
    std::set<std::pair<int, std::string>> sockets;
    const QDir fds("/proc/self/fd");
    for (const QString& name :
         fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        const QString target = QFile::symLinkTarget(fds.filePath(name));
        if (target.contains("socket:")) {
            sockets.insert({name.toInt(), target.section('/', -1).toStdString()});
        }
    }
    return sockets;
}

// A stand-in X server on an abstract socket, for the one thing a real server
// cannot be made to do: after it has answered the library once it stops
// reading (shutdown SHUT_RD) while the connection stays up, so the next
// request meets a broken pipe, as when a remote server's host resets the
// link. It takes one client and then stops listening, so a reconnection is
// refused.
class HalfClosingXServer {
  public:
    static constexpr std::uint32_t kResourceIdMask = 0x7FFFFF;  // 64 clients
    static constexpr std::uint32_t kClients = 5;

    ~HalfClosingXServer() {
        if (thread_.joinable()) {
            thread_.join();
        }
        if (listener_ >= 0) {
            close(listener_);
        }
        if (client_ >= 0) {
            close(client_);
        }
    }

    bool start() {
        for (int number = 600; number < 700 && listener_ < 0; ++number) {
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, name.data(), name.size());
            const auto length =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                listen(fd, 1) == 0) {
                listener_ = fd;
                number_ = number;
            } else {
                close(fd);
            }
        }
        if (listener_ < 0) {
            return false;
        }
        thread_ = std::thread([this] { halfClosed_.set_value(serve()); });
        return true;
    }

    std::string display() const {
        std::string name = std::to_string(number_);
        name.insert(name.begin(), ':');
        return name;
    }

    // True once the server has answered and stopped reading.
    bool waitUntilHalfClosed() {
        auto done = halfClosed_.get_future();
        return done.wait_for(std::chrono::seconds(10)) == std::future_status::ready && done.get();
    }

  private:
    bool readExactly(void* buffer, std::size_t size) {
        auto* at = static_cast<char*>(buffer);
        while (size > 0) {
            pollfd wait{client_, POLLIN, 0};
            if (poll(&wait, 1, 10000) <= 0) {
                return false;
            }
            const ssize_t got = read(client_, at, size);
            if (got <= 0) {
                return false;
            }
            at += got;
            size -= static_cast<std::size_t>(got);
        }
        return true;
    }
    bool writeAll(const std::vector<std::uint8_t>& bytes) {
        return send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    static void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
        out[at] = value & 0xFF;
        out[at + 1] = (value >> 8) & 0xFF;
    }
    static void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
        put16(out, at, value & 0xFFFF);
        put16(out, at + 2, value >> 16);
    }

    bool serve() {
        pollfd wait{listener_, POLLIN, 0};
        if (poll(&wait, 1, 10000) <= 0) {
            return false;
        }
        client_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        close(listener_);
        listener_ = -1;
        if (client_ < 0) {
            return false;
        }
        // Connection setup: a little-endian client, no authorisation to check.
        std::uint8_t setup[12];
        if (!readExactly(setup, sizeof setup) || setup[0] != 'l') {
            return false;
        }
        const auto padded = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
        std::vector<std::uint8_t> auth(padded(setup[6] | setup[7] << 8) +
                                       padded(setup[8] | setup[9] << 8));
        if (!auth.empty() && !readExactly(auth.data(), auth.size())) {
            return false;
        }
        // Success, protocol 11.0, 32 bytes of setup data: no vendor, no
        // formats, no screens.
        std::vector<std::uint8_t> accepted(8 + 32, 0);
        accepted[0] = 1;
        put16(accepted, 2, 11);
        put16(accepted, 6, 8);
        put32(accepted, 8 + 4, 0x00200000);       // resource-id-base
        put32(accepted, 8 + 8, kResourceIdMask);  // resource-id-mask
        put16(accepted, 8 + 18, 0xFFFF);          // maximum-request-length
        accepted[8 + 29] = 8;                     // min-keycode
        accepted[8 + 30] = 255;                   // max-keycode
        if (!writeAll(accepted)) {
            return false;
        }
        constexpr std::uint8_t kQueryExtension = 98;
        constexpr std::uint8_t kResourceOpcode = 140;
        for (std::uint16_t sequence = 1;; ++sequence) {
            std::uint8_t header[4];
            if (!readExactly(header, sizeof header)) {
                return false;
            }
            std::vector<std::uint8_t> body((header[2] | header[3] << 8) * 4u - 4u);
            if (!body.empty() && !readExactly(body.data(), body.size())) {
                return false;
            }
            std::vector<std::uint8_t> reply(32, 0);
            reply[0] = 1;
            put16(reply, 2, sequence);
            if (header[0] == kQueryExtension) {
                reply[8] = 1;  // present
                reply[9] = kResourceOpcode;
                if (!writeAll(reply)) {
                    return false;
                }
            } else if (header[0] == kResourceOpcode && header[1] == 1) {  // QueryClients
                put32(reply, 4, kClients * 2);
                put32(reply, 8, kClients);
                for (std::uint32_t i = 0; i < kClients; ++i) {
                    reply.insert(reply.end(), 8, 0);
                    put32(reply, 32 + i * 8, i << 23);
                    put32(reply, 32 + i * 8 + 4, kResourceIdMask);
                }
                return writeAll(reply) && shutdown(client_, SHUT_RD) == 0;
            } else {
                return false;
            }
        }
    }

    int listener_ = -1;
    int client_ = -1;
    int number_ = -1;
    std::thread thread_;
    std::promise<bool> halfClosed_;
};

class HeapGaugeUnderX : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display != nullptr && *display != '\0') << "runs on the test desktop";
        load();
    }
    void TearDown() override { unload(); }

    void load() {
        handle_ = dlopen(HEAPGAUGE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        void* entry = dlsym(handle_, "GetUserGdiResource");
        ASSERT_NE(entry, nullptr);
        std::memcpy(&call_, &entry, sizeof call_);
    }
    void unload() {
        if (handle_ != nullptr) {
            dlclose(handle_);
            handle_ = nullptr;
        }
    }

    // The library's USER figure checked against the observer's count: the
    // two agree exactly once the count holds still around the call.
    ::testing::AssertionResult userFigureMatches(const Observer& observer) const {
        int figure = -1;
        std::uint64_t before = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            before = observer.clients();
            figure = call_(1);
            if (observer.clients() == before && figure == observer.freePercent(before)) {
                return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure()
               << "USER " << figure << ", the server's " << before << " of " << observer.capacity()
               << " clients make " << observer.freePercent(before);
    }

    // The USER figure as the probe computes it without X.
    ::testing::AssertionResult userFigureIsTheProcessCapacity() const {
        hg_sources withoutX = hg_system_sources;
        withoutX.use_x = false;
        int figure = -1;
        int expected = -1;
        for (int attempt = 0; attempt < 200; ++attempt) {
            figure = call_(1);
            expected = hg_probe_user(&withoutX);
            if (figure == expected) {
                return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure()
               << "USER " << figure << ", the process capacity " << expected;
    }

    void* handle_ = nullptr;
    Export call_ = nullptr;
};

TEST_F(HeapGaugeUnderX, UserFigureIsTheFreeShareOfTheServersClientSlots) {
    Observer observer(std::getenv("DISPLAY"));
    ASSERT_TRUE(observer.ok());
    ASSERT_GE(call_(1), 0);
    EXPECT_TRUE(userFigureMatches(observer));

    // More clients, a lower figure; they leave, it comes back.
    const std::uint64_t before = observer.clients();
    Crowd crowd(std::getenv("DISPLAY"));
    ASSERT_TRUE(crowd.add(12));
    ASSERT_EQ(observer.clients(), before + 12);
    EXPECT_TRUE(userFigureMatches(observer));
    EXPECT_LT(call_(1), observer.freePercent(before));
    crowd.clear();
    ASSERT_TRUE(eventually([&] { return observer.clients() == before; }));
    EXPECT_TRUE(userFigureMatches(observer));
}

TEST_F(HeapGaugeUnderX, AFullServerReadsZeroThroughTheKeptConnection) {
    PrivateXServer server;
    ASSERT_TRUE(server.start(64));
    DisplayVariable display;
    DisplayVariable::set(server.display().c_str());
    ASSERT_EQ(call_(1), 100 * (64 - 2) / 64) << "the server's own client and the library's";

    Observer observer(server.display());
    ASSERT_TRUE(observer.ok());
    ASSERT_EQ(observer.capacity(), 64u);
    Crowd crowd(server.display());
    EXPECT_GT(crowd.fill(), 0);
    EXPECT_EQ(observer.clients(), 64u);
    EXPECT_EQ(call_(1), 0);
    EXPECT_EQ(call_(2), 0);

    crowd.clear();
    ASSERT_TRUE(eventually([&] { return observer.clients() == 3; }));
    EXPECT_TRUE(userFigureMatches(observer));
}

TEST_F(HeapGaugeUnderX, FollowsDisplayToAnotherServerAndToNone) {
    DisplayVariable display;
    Observer desktop(display.original());
    ASSERT_TRUE(desktop.ok());
    ASSERT_GE(call_(1), 0);
    const std::uint64_t withLibrary = desktop.clients();

    // A second server, half full.
    PrivateXServer server;
    ASSERT_TRUE(server.start(64));
    Observer other(server.display());
    ASSERT_TRUE(other.ok());
    Crowd crowd(server.display());
    ASSERT_TRUE(crowd.add(29));  // with the server's own, the observer's and the library's: 32

    DisplayVariable::set(server.display().c_str());
    EXPECT_TRUE(userFigureMatches(other));
    EXPECT_EQ(call_(1), 50);
    EXPECT_TRUE(eventually([&] { return desktop.clients() == withLibrary - 1; }))
        << "the connection to the first server is closed";

    DisplayVariable::set(nullptr);
    EXPECT_TRUE(userFigureIsTheProcessCapacity());
    EXPECT_TRUE(eventually([&] { return other.clients() == 31; }))
        << "with no DISPLAY no connection is kept";
    DisplayVariable::set("");
    EXPECT_TRUE(userFigureIsTheProcessCapacity());

    DisplayVariable::set(display.original().c_str());
    EXPECT_TRUE(userFigureMatches(desktop));
    EXPECT_EQ(desktop.clients(), withLibrary);
}

TEST_F(HeapGaugeUnderX, AServerThatGoesAwayGivesTheProcessCapacityThenComesBack) {
    // A write to a closed connection raises SIGPIPE; by default it ends the
    // process. The library must not let that reach this program.
    signal(SIGPIPE, SIG_DFL);
    DisplayVariable display;
    // The server comes back on the same display number, so it starts on one
    // away from the low numbers that other test sessions take.
    PrivateXServer server;
    ASSERT_TRUE(server.startAwayFromOthers(64));
    const int number = server.number();
    DisplayVariable::set(server.display().c_str());
    {
        Observer observer(server.display());
        Crowd crowd(server.display());
        ASSERT_TRUE(crowd.add(13));
        EXPECT_TRUE(userFigureMatches(observer));
        server.stop();
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(userFigureIsTheProcessCapacity());
    }
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0) << "no SIGPIPE left pending";

    // A new server on the same display: the library connects to it.
    PrivateXServer again;
    ASSERT_TRUE(again.start(64, number));
    Observer observer(again.display());
    ASSERT_TRUE(observer.ok());
    EXPECT_TRUE(userFigureMatches(observer));
    EXPECT_EQ(call_(1), 100 * (64 - 3) / 64);
}

TEST_F(HeapGaugeUnderX, AConnectionThatBreaksUnderAWriteDoesNotEndTheProgram) {
    // A write to a connection whose peer has stopped reading raises
    // SIGPIPE, which by default ends the process.
    signal(SIGPIPE, SIG_DFL);
    DisplayVariable display;
    HalfClosingXServer server;
    ASSERT_TRUE(server.start());
    DisplayVariable::set(server.display().c_str());
    EXPECT_EQ(call_(1), 100 * (64 - HalfClosingXServer::kClients) / 64);
    ASSERT_TRUE(server.waitUntilHalfClosed());

    EXPECT_TRUE(userFigureIsTheProcessCapacity());
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0) << "no SIGPIPE left pending";
}

TEST_F(HeapGaugeUnderX, KeptConnectionIsClosedOnExecAndLeftToTheParentAfterFork) {
    Observer observer(std::getenv("DISPLAY"));
    ASSERT_TRUE(observer.ok());
    const auto before = openSockets();
    ASSERT_GE(call_(1), 0);
    const auto after = openSockets();
    std::vector<std::pair<int, std::string>> opened;
    for (const auto& s : after) {
        if (before.count(s) == 0) {
            opened.push_back(s);
        }
    }
    ASSERT_EQ(opened.size(), 1u) << "one connection is kept";
    EXPECT_NE(fcntl(opened[0].first, F_GETFD) & FD_CLOEXEC, 0) << "started programs do not get it";
    const std::uint64_t clients = observer.clients();

    // A child that unloads the library runs its destructor, as one that
    // ends through exit() does; one that calls the probe opens a connection
    // of its own.
    const pid_t quiet = fork();
    if (quiet == 0) {
        dlclose(handle_);
        _exit(0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(quiet, &status, 0), quiet);
    EXPECT_TRUE(WIFEXITED(status));
    const pid_t asking = fork();
    if (asking == 0) {
        const int figure = call_(1);
        _exit(figure >= 0 && figure <= 100 ? figure : 200);
    }
    ASSERT_EQ(waitpid(asking, &status, 0), asking);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_LE(WEXITSTATUS(status), 100) << "the child got a figure";

    // The parent goes on with the same connection, which still works.
    ASSERT_TRUE(eventually([&] { return observer.clients() == clients; }));
    EXPECT_TRUE(userFigureMatches(observer));
    EXPECT_EQ(openSockets(), after);
}

TEST_F(HeapGaugeUnderX, UnloadingTheLibraryClosesItsConnection) {
    Observer observer(std::getenv("DISPLAY"));
    ASSERT_TRUE(observer.ok());
    ASSERT_GE(call_(1), 0);
    const std::uint64_t clients = observer.clients();
    unload();
    EXPECT_TRUE(eventually([&] { return observer.clients() == clients - 1; }));
    load();
    ASSERT_GE(call_(1), 0);
    EXPECT_EQ(observer.clients(), clients);
}

}  // namespace
