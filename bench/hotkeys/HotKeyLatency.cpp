// From a hot key's key press to the window it shows or hides, measured
// with X server timestamps on a private X session that runs tovixlanch:
//
//   bench_hotkeys_latency <presses> -- <program>
//
// The program's settings must register CTRL+ALT+H (show/hide) and
// CTRL+ALT+C (command input); bench/hotkeys/run.sh seeds them. Each press
// is typed through XTest; its time is the server time taken just before the
// press goes out, and the window's time is the server time taken as soon as
// its map or unmap is reported. Both come from property changes on a window
// of our own, so both are X server times.
//
// A press whose window does not come within a second is counted as lost;
// the bench then reads the program's windows from the window manager's
// client list and goes on from what it finds, so a lost press costs one
// figure, never the run.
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
#include <deque>
#include <optional>
#include <vector>

#include "BenchConditions.h"
#include "FakeKeyboard.h"

extern char** environ;

namespace {

constexpr unsigned long kControlL = 0xFFE3;
constexpr unsigned long kAltL = 0xFFE9;
constexpr unsigned long kKeyH = 'h';
constexpr unsigned long kKeyC = 'c';

class Observer {
  public:
    bool open() {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_) != 0) {
            return false;
        }
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        root_ = screen->root;
        const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &rootMask);
        clock_ = xcb_generate_id(c_);
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, clock_, root_, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &mask);
        xcb_flush(c_);
        return true;
    }
    // The server's time now. Map and unmap notices that come in while the
    // answer is awaited are kept, stamped with that time (they happened
    // before it), for waitFor: a window that maps or unmaps very quickly
    // must not be missed because its notice came before the time did.
    std::uint32_t now() {
        xcb_change_property(c_, XCB_PROP_MODE_APPEND, clock_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            0, "");
        xcb_flush(c_);
        std::vector<std::uint8_t> meanwhile;
        while (xcb_generic_event_t* e = xcb_wait_for_event(c_)) {
            const std::uint8_t type = e->response_type & 0x7F;
            if (type == XCB_PROPERTY_NOTIFY) {
                const std::uint32_t t = reinterpret_cast<xcb_property_notify_event_t*>(e)->time;
                std::free(e);
                for (std::uint8_t kept : meanwhile) {
                    seen_.push_back({kept, t});
                }
                return t;
            }
            if (type == XCB_MAP_NOTIFY || type == XCB_UNMAP_NOTIFY) {
                meanwhile.push_back(type);
            }
            std::free(e);
        }
        return 0;
    }
    // Waits until a key released at server time released is a new keystroke
    // when pressed again: the program takes a press that follows a release
    // within 2 ms for the server's auto-repeat.
    void pauseAfterRelease(std::uint32_t released) {
        while (now() - released <= 3) {
            struct timespec pause {
                0, 500 * 1000
            };
            nanosleep(&pause, nullptr);
        }
    }
    // Forgets every notice so far.
    void drain() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            std::free(e);
        }
        seen_.clear();
    }
    // Waits for the next top-level map (or unmap) and returns its time;
    // nothing when none comes within the time limit.
    std::optional<std::uint32_t> waitFor(std::uint8_t wanted, int timeoutMs) {
        while (!seen_.empty()) {
            const Seen first = seen_.front();
            seen_.pop_front();
            if (first.type == wanted) {
                return first.time;
            }
        }
        struct timespec start {};
        clock_gettime(CLOCK_MONOTONIC, &start);
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                const std::uint8_t type = e->response_type & 0x7F;
                std::free(e);
                if (type == wanted) {
                    return now();
                }
            }
            struct timespec t {};
            clock_gettime(CLOCK_MONOTONIC, &t);
            const long spentMs =
                (t.tv_sec - start.tv_sec) * 1000 + (t.tv_nsec - start.tv_nsec) / 1000000;
            pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
            if (spentMs >= timeoutMs || poll(&fd, 1, static_cast<int>(timeoutMs - spentMs)) <= 0) {
                if (xcb_connection_has_error(c_) != 0) {
                    return std::nullopt;
                }
                if (spentMs >= timeoutMs) {
                    return std::nullopt;
                }
            }
        }
    }
    // How many of the window manager's clients belong to the process.
    int clientsOf(pid_t pid) {
        const xcb_atom_t clientList = atom("_NET_CLIENT_LIST");
        const xcb_atom_t wmPid = atom("_NET_WM_PID");
        xcb_get_property_reply_t* list = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, root_, clientList, XCB_ATOM_WINDOW, 0, 1024), nullptr);
        if (list == nullptr) {
            return 0;
        }
        const int count = xcb_get_property_value_length(list) / 4;
        const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(list));
        int owned = 0;
        for (int i = 0; i < count; ++i) {
            xcb_get_property_reply_t* p = xcb_get_property_reply(
                c_, xcb_get_property(c_, 0, windows[i], wmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            if (p != nullptr && xcb_get_property_value_length(p) == 4 &&
                *static_cast<const std::uint32_t*>(xcb_get_property_value(p)) ==
                    static_cast<std::uint32_t>(pid)) {
                ++owned;
            }
            std::free(p);
        }
        std::free(list);
        return owned;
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

    struct Seen {
        std::uint8_t type;
        std::uint32_t time;
    };
    std::deque<Seen> seen_;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t clock_ = 0;
};

void Report(const char* name, std::vector<std::uint32_t> ms, int lost) {
    if (ms.empty()) {
        std::printf("%-34s presses   0  lost %d\n", name, lost);
        return;
    }
    std::sort(ms.begin(), ms.end());
    const double median =
        ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2.0;
    const std::uint32_t p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    std::printf("%-34s presses %4zu  median %5.1f ms  p99 %3u ms  worst %3u ms  lost %d\n", name,
                ms.size() + static_cast<std::size_t>(lost), median, p99, ms.back(), lost);
}

// Longest wait for the window a press shows or hides.
constexpr int kPressTimeoutMs = 1000;

}  // namespace

int main(int argc, char** argv) {
    const int presses = argc > 1 ? std::max(2, std::atoi(argv[1])) : 40;
    tovix::bench::FakeKeyboard keyboard;
    Observer x;
    if (!keyboard.open() || !x.open()) {
        std::fprintf(stderr, "no X server, or no XTest\n");
        return 2;
    }
    // The program shows its window once its hot keys are registered.
    if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
        std::fprintf(stderr, "usage: bench_hotkeys_latency <presses> -- <program>\n");
        return 2;
    }
    tovix::bench::PrintConditions("start");
    pid_t program = 0;
    if (posix_spawn(&program, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[3]);
        return 2;
    }
    if (!x.waitFor(XCB_MAP_NOTIFY, 20000)) {
        std::fprintf(stderr, "the program showed no window\n");
        kill(program, SIGTERM);
        waitpid(program, nullptr, 0);
        return 1;
    }
    // Presses go out only once the window manager has taken the window on.
    for (int tries = 0; tries < 1000 && x.clientsOf(program) < 1; ++tries) {
        struct timespec pause {
            0, 5 * 1000 * 1000
        };
        nanosleep(&pause, nullptr);
    }
    std::vector<std::uint32_t> shown, hidden, command;
    int lostShow = 0, lostHide = 0, lostCommand = 0, lostClose = 0;
    bool mainShown = true;
    std::uint32_t released = x.now();
    // One press and its window; false when the window did not come in time.
    const auto press = [&](unsigned long key, std::uint8_t wanted,
                           std::vector<std::uint32_t>* figures) {
        x.pauseAfterRelease(released);
        x.drain();
        const std::uint32_t pressed = x.now();
        x.drain();
        keyboard.press({kControlL, kAltL, key});
        released = x.now();
        const std::optional<std::uint32_t> done = x.waitFor(wanted, kPressTimeoutMs);
        if (done && figures != nullptr) {
            figures->push_back(*done - pressed);
        }
        return done.has_value();
    };
    for (int i = 0; i < presses; ++i) {
        // Show/hide: shown at first, so hidden, then shown, alternately.
        const bool showing = !mainShown;
        if (press(kKeyH, showing ? XCB_MAP_NOTIFY : XCB_UNMAP_NOTIFY, showing ? &shown : &hidden)) {
            mainShown = showing;
        } else {
            ++(showing ? lostShow : lostHide);
            mainShown = x.clientsOf(program) >= 1;  // settled after a second
        }
    }
    if (!mainShown) {
        press(kKeyH, XCB_MAP_NOTIFY, nullptr);
    }
    for (int i = 0; i < presses; ++i) {
        // Open, then close, the command input window; the open is timed.
        bool open = press(kKeyC, XCB_MAP_NOTIFY, &command);
        if (!open) {
            ++lostCommand;
            open = x.clientsOf(program) >= 2;
        }
        // A close the program did not see leaves the window open, and the
        // next open would close it: it is closed before the next round.
        for (int tries = 0; open && tries < 3; ++tries) {
            if (press(kKeyC, XCB_UNMAP_NOTIFY, nullptr)) {
                open = false;
            } else {
                ++lostClose;
                open = x.clientsOf(program) >= 2;
            }
        }
    }
    Report("hot key to main window mapped", shown, lostShow);
    Report("hot key to main window unmapped", hidden, lostHide);
    Report("hot key to command window mapped", command, lostCommand);
    std::printf("%-34s %d of %d\n", "lost presses, all kinds",
                lostShow + lostHide + lostCommand + lostClose, presses * 3);
    tovix::bench::PrintConditions("end");
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    return 0;
}
