// A key typed 1 ms after the command-input hot key, and the focus after the
// window closes, in rounds on a private X session that runs tovixlanch:
//
//   bench_hotkeys_key_after <rounds> -- <program>
//
// The program's settings must register CTRL+ALT+C (command input);
// bench/hotkeys/keyafter.sh seeds them. Each round: a window of this bench
// (the previous window) is made active; CTRL+ALT+C is typed through XTest
// and, 1 ms after its last release, one letter; the round counts the letter
// as landed when the command line holds exactly it (Ctrl+A selects the
// line, and the primary selection is read); CTRL+ALT+C again closes the
// window, and the focus counts as given back when the previous window is
// active again. Every wait is bounded (a second), so a lost key or focus
// costs one round, never the run.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BenchConditions.h"
#include "FakeKeyboard.h"

extern char** environ;

namespace {

// The program's main and command input windows.
const std::string kMainTitle = "トヴィクスランチ";
const std::string kCommandTitle = "コマンド入力モード";

constexpr unsigned long kControlL = 0xFFE3;
constexpr unsigned long kAltL = 0xFFE9;
constexpr unsigned long kKeyC = 'c';
constexpr unsigned long kKeyA = 'a';
// The letters typed after the hot key, one a round in turn; neighbouring
// rounds never type the same one, so a line left from the round before
// cannot pass for this one.
constexpr char kLetters[] = "qwertyuiop";
// The bound of every wait.
constexpr int kWaitMs = 1000;

void SleepMicroseconds(long us) {
    struct timespec pause {
        us / 1000000, (us % 1000000) * 1000
    };
    nanosleep(&pause, nullptr);
}

long MonotonicMicroseconds() {
    struct timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000L + t.tv_nsec / 1000;
}

// Polls until the condition holds; false when the bound passes first.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = kWaitMs) {
    const long deadline = MonotonicMicroseconds() + milliseconds * 1000L;
    while (!condition()) {
        if (MonotonicMicroseconds() >= deadline) {
            return false;
        }
        SleepMicroseconds(500);
    }
    return true;
}

class Desktop {
  public:
    bool open() {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_) != 0) {
            return false;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        activeAtom_ = atom("_NET_ACTIVE_WINDOW");
        primary_ = XCB_ATOM_PRIMARY;
        utf8_ = atom("UTF8_STRING");
        target_ = atom("TOVIX_BENCH_SELECTION");
        // The previous window: an ordinary window that takes the focus.
        previous_ = xcb_generate_id(c_);
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, previous_, root_, 500, 300, 300, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &mask);
        const char name[] = "previous";
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, previous_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                            8, sizeof name - 1, name);
        // WM_HINTS: input, so the window manager gives it the keyboard.
        const std::uint32_t hints[9] = {1, 1, 0, 0, 0, 0, 0, 0, 0};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, previous_, XCB_ATOM_WM_HINTS,
                            XCB_ATOM_WM_HINTS, 32, 9, hints);
        xcb_map_window(c_, previous_);
        xcb_flush(c_);
        return true;
    }
    xcb_window_t previous() const { return previous_; }

    xcb_window_t activeWindow() {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, root_, activeAtom_, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t window = XCB_WINDOW_NONE;
        if (reply != nullptr && xcb_get_property_value_length(reply) == 4) {
            window = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        }
        std::free(reply);
        return window;
    }
    // A window's title (_NET_WM_NAME), for the messages.
    std::string nameOf(xcb_window_t window) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window, atom("_NET_WM_NAME"), utf8_, 0, 256), nullptr);
        std::string name;
        if (reply != nullptr) {
            name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        }
        std::free(reply);
        return name;
    }
    // Asks the window manager to activate the previous window, as a pager
    // does.
    void activatePrevious() {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = previous_;
        event.type = activeAtom_;
        event.data.data32[0] = 2;  // a pager
        event.data.data32[1] = now();
        xcb_send_event(c_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(c_);
    }
    // The primary selection as text; empty when nobody owns it or no
    // answer comes.
    std::string primary() {
        xcb_convert_selection(c_, previous_, primary_, utf8_, target_, XCB_CURRENT_TIME);
        xcb_flush(c_);
        const long deadline = MonotonicMicroseconds() + kWaitMs * 1000L;
        while (MonotonicMicroseconds() < deadline) {
            xcb_generic_event_t* e = xcb_poll_for_event(c_);
            if (e == nullptr) {
                pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
                poll(&fd, 1, 10);
                continue;
            }
            const bool notified = (e->response_type & 0x7F) == XCB_SELECTION_NOTIFY;
            const bool refused =
                notified &&
                reinterpret_cast<xcb_selection_notify_event_t*>(e)->property == XCB_NONE;
            std::free(e);
            if (refused) {
                return {};
            }
            if (notified) {
                xcb_get_property_reply_t* reply = xcb_get_property_reply(
                    c_,
                    xcb_get_property(c_, 1, previous_, target_, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
                    nullptr);
                std::string text;
                if (reply != nullptr) {
                    text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                                static_cast<std::size_t>(xcb_get_property_value_length(reply)));
                }
                std::free(reply);
                return text;
            }
        }
        return {};
    }
    // The server's time now (a property change on the previous window).
    std::uint32_t now() {
        xcb_change_property(c_, XCB_PROP_MODE_APPEND, previous_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                            8, 0, "");
        xcb_flush(c_);
        while (xcb_generic_event_t* e = xcb_wait_for_event(c_)) {
            const bool stamped = (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
            const std::uint32_t t =
                stamped ? reinterpret_cast<xcb_property_notify_event_t*>(e)->time : 0;
            std::free(e);
            if (stamped) {
                return t;
            }
        }
        return 0;
    }
    // A key pressed again within 2 ms of its release counts as the server's
    // auto-repeat for the program: the next press waits until after that.
    void pauseAfterRelease(std::uint32_t released) {
        while (now() - released <= 3) {
            SleepMicroseconds(500);
        }
    }

  private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t a = reply != nullptr ? reply->atom : XCB_NONE;
        std::free(reply);
        return a;
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t previous_ = 0;
    xcb_atom_t activeAtom_ = XCB_NONE;
    xcb_atom_t primary_ = XCB_NONE;
    xcb_atom_t utf8_ = XCB_NONE;
    xcb_atom_t target_ = XCB_NONE;
};

void Report(const char* name, std::vector<long> us) {
    if (us.empty()) {
        std::printf("%-44s none\n", name);
        return;
    }
    std::sort(us.begin(), us.end());
    const long median = us[us.size() / 2];
    const long p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    std::printf("%-44s median %5.1f ms  p99 %5.1f ms  worst %5.1f ms\n", name, median / 1000.0,
                p99 / 1000.0, us.back() / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
        std::fprintf(stderr, "usage: bench_hotkeys_key_after <rounds> -- <program>\n");
        return 2;
    }
    tovix::bench::FakeKeyboard keyboard;
    Desktop x;
    if (!keyboard.open() || !x.open()) {
        std::fprintf(stderr, "no X server, or no XTest\n");
        return 2;
    }
    tovix::bench::PrintConditions("start");
    std::printf(
        "# %d rounds: CTRL+ALT+C, then 1 ms after its last release one letter; "
        "closed by CTRL+ALT+C\n",
        rounds);
    pid_t program = 0;
    if (posix_spawn(&program, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[3]);
        return 2;
    }
    // The program is ready once its main window is active.
    if (!WaitFor([&] { return x.nameOf(x.activeWindow()) == kMainTitle; }, 20000)) {
        std::fprintf(stderr, "the program showed no window\n");
        kill(program, SIGTERM);
        waitpid(program, nullptr, 0);
        return 1;
    }
    int landed = 0;
    int focusBack = 0;
    std::vector<long> toLine;
    std::vector<long> toPrevious;
    std::uint32_t released = x.now();
    for (int round = 0; round < rounds; ++round) {
        x.activatePrevious();
        if (!WaitFor([&] { return x.activeWindow() == x.previous(); })) {
            std::fprintf(stderr, "round %d: the previous window did not become active\n", round);
            continue;
        }
        x.pauseAfterRelease(released);
        const char letter = kLetters[round % (sizeof kLetters - 1)];
        const long pressed = MonotonicMicroseconds();
        keyboard.press({kControlL, kAltL, kKeyC});
        SleepMicroseconds(1000);
        keyboard.press({static_cast<unsigned long>(letter)});
        // Once the window has the keyboard, Ctrl+A selects the line.
        const bool opened = WaitFor([&] { return x.nameOf(x.activeWindow()) == kCommandTitle; });
        if (opened) {
            keyboard.press({kControlL, kKeyA});
            if (WaitFor([&] { return x.primary() == std::string(1, letter); })) {
                ++landed;
                toLine.push_back(MonotonicMicroseconds() - pressed);
            } else {
                std::fprintf(
                    stderr, "round %d: the line does not hold \"%c\" but \"%s\" (active: %s)\n",
                    round, letter, x.primary().c_str(), x.nameOf(x.activeWindow()).c_str());
            }
        } else {
            std::fprintf(stderr, "round %d: no window of the program became active\n", round);
        }
        released = x.now();
        x.pauseAfterRelease(released);
        const long closing = MonotonicMicroseconds();
        keyboard.press({kControlL, kAltL, kKeyC});
        released = x.now();
        if (WaitFor([&] { return x.activeWindow() == x.previous(); })) {
            ++focusBack;
            toPrevious.push_back(MonotonicMicroseconds() - closing);
        } else {
            std::fprintf(stderr, "round %d: the focus did not come back\n", round);
        }
    }
    std::printf("%-44s %d/%d\n", "keys in the line", landed, rounds);
    std::printf("%-44s %d/%d\n", "focus back on the previous window", focusBack, rounds);
    Report("hot key to the key read back from the line", toLine);
    Report("closing hot key to the previous window active", toPrevious);
    tovix::bench::PrintConditions("end");
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    return landed == rounds && focusBack == rounds ? 0 : 1;
}
