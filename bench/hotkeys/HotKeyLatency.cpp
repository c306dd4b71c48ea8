// From a hot key's key press to the window it shows or hides, measured
// with X server timestamps on a private X session that runs tovixlanch:
//
//   bench_hotkeys_latency <presses> -- <program>
//
// The program's settings must register CTRL+ALT+H (show/hide) and
// CTRL+ALT+C (command input); bench/hotkeys/run.sh seeds them. Each press is typed through XTest;
// its time is the server time taken just before the press goes out, and the window's time is the
// server time taken as soon as its map or unmap is reported. Both come from
// property changes on a window of our own, so both are X server times.
#include <dlfcn.h>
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
#include <vector>

extern char** environ;

namespace {

// The few Xlib and XTest entry points the press needs, bound by name so
// that no development files are needed for them.
struct FakeKeyboard {
    using OpenDisplay = void* (*)(const char*);
    using KeysymToKeycode = unsigned char (*)(void*, unsigned long);
    using FakeKeyEvent = int (*)(void*, unsigned int, int, unsigned long);
    using Sync = int (*)(void*, int);

    bool open() {
        void* x11 = dlopen("libX11.so.6", RTLD_NOW);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11 || !xtst) {
            return false;
        }
        auto openDisplay = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
        keysymToKeycode = reinterpret_cast<KeysymToKeycode>(dlsym(x11, "XKeysymToKeycode"));
        sync = reinterpret_cast<Sync>(dlsym(x11, "XSync"));
        fakeKeyEvent = reinterpret_cast<FakeKeyEvent>(dlsym(xtst, "XTestFakeKeyEvent"));
        if (!openDisplay || !keysymToKeycode || !sync || !fakeKeyEvent) {
            return false;
        }
        display = openDisplay(nullptr);
        return display != nullptr;
    }
    void press(const std::vector<unsigned long>& keysyms) {
        for (unsigned long k : keysyms) {
            fakeKeyEvent(display, keysymToKeycode(display, k), 1, 0);
        }
        for (auto k = keysyms.rbegin(); k != keysyms.rend(); ++k) {
            fakeKeyEvent(display, keysymToKeycode(display, *k), 0, 0);
        }
        sync(display, 0);
    }

    void* display = nullptr;
    KeysymToKeycode keysymToKeycode = nullptr;
    FakeKeyEvent fakeKeyEvent = nullptr;
    Sync sync = nullptr;
};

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
    // The server's time now.
    std::uint32_t now() {
        xcb_change_property(c_, XCB_PROP_MODE_APPEND, clock_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            0, "");
        xcb_flush(c_);
        while (xcb_generic_event_t* e = xcb_wait_for_event(c_)) {
            const std::uint8_t type = e->response_type & 0x7F;
            if (type == XCB_PROPERTY_NOTIFY) {
                const std::uint32_t t = reinterpret_cast<xcb_property_notify_event_t*>(e)->time;
                std::free(e);
                return t;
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
    void drain() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            std::free(e);
        }
    }
    // Waits for the next top-level map (or unmap) and returns its time.
    std::uint32_t waitFor(std::uint8_t wanted) {
        while (xcb_generic_event_t* e = xcb_wait_for_event(c_)) {
            const std::uint8_t type = e->response_type & 0x7F;
            std::free(e);
            if (type == wanted) {
                return now();
            }
        }
        return 0;
    }

  private:
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t clock_ = 0;
};

void Report(const char* name, std::vector<std::uint32_t> ms) {
    std::sort(ms.begin(), ms.end());
    const double median =
        ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2.0;
    std::printf("%-34s presses %3zu  median %5.1f ms  worst %3u ms\n", name, ms.size(), median,
                ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    const int presses = argc > 1 ? std::max(2, std::atoi(argv[1])) : 40;
    FakeKeyboard keyboard;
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
    pid_t program = 0;
    if (posix_spawn(&program, argv[3], nullptr, nullptr, argv + 3, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[3]);
        return 2;
    }
    x.waitFor(XCB_MAP_NOTIFY);
    std::vector<std::uint32_t> shown, hidden, command;
    std::uint32_t released = x.now();
    for (int i = 0; i < presses; ++i) {
        // Show/hide: shown at first, so hidden, then shown, alternately.
        x.pauseAfterRelease(released);
        x.drain();
        const std::uint32_t pressed = x.now();
        keyboard.press({kControlL, kAltL, kKeyH});
        released = x.now();
        const bool showing = i % 2 == 1;
        const std::uint32_t done = x.waitFor(showing ? XCB_MAP_NOTIFY : XCB_UNMAP_NOTIFY);
        (showing ? shown : hidden).push_back(done - pressed);
    }
    for (int i = 0; i < presses; ++i) {
        // Open, then close, the command input window; the open is timed.
        x.pauseAfterRelease(released);
        x.drain();
        const std::uint32_t pressed = x.now();
        keyboard.press({kControlL, kAltL, kKeyC});
        released = x.now();
        const std::uint32_t opened = x.waitFor(XCB_MAP_NOTIFY);
        command.push_back(opened - pressed);
        x.pauseAfterRelease(released);
        keyboard.press({kControlL, kAltL, kKeyC});
        released = x.now();
        x.waitFor(XCB_UNMAP_NOTIFY);
    }
    Report("hot key to main window mapped", shown);
    Report("hot key to main window unmapped", hidden);
    Report("hot key to command window mapped", command);
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    return 0;
}
