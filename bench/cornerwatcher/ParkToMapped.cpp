// From the pointer parked in a screen corner to the hidden main window
// mapped, measured from outside on the private X session that runs
// tovixlanch (bench/cornerwatcher/run.sh seeds its settings: the top-left
// corner brings the window, CTRL+ALT+H hides it):
//
//   bench_cornerwatcher_park <parks>
//
// Each round hides the window, rests the pointer in the middle of the
// screen for a few ticks (a little longer each round, so the parks fall on
// every phase of the timer), then warps it to (0, 0) and waits until the
// window is viewable (polled every millisecond).
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

std::string Title(xcb_connection_t* c, xcb_window_t w, xcb_atom_t netWmName) {
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, netWmName, XCB_ATOM_ANY, 0, 64), nullptr);
    if (!p) {
        return {};
    }
    const std::string title(static_cast<const char*>(xcb_get_property_value(p)),
                            static_cast<std::size_t>(xcb_get_property_value_length(p)));
    std::free(p);
    return title;
}

bool Viewable(xcb_connection_t* c, xcb_window_t w) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    return viewable;
}

// Whether a managed window (_NET_CLIENT_LIST) titled title is viewable. The
// window is looked for anew every time: the toolkit may give the program's
// window a new X window when it shows it again.
bool ShownByTitle(xcb_connection_t* c, xcb_window_t root, const std::string& title) {
    static const xcb_atom_t clientList = Atom(c, "_NET_CLIENT_LIST");
    static const xcb_atom_t netWmName = Atom(c, "_NET_WM_NAME");
    xcb_get_property_reply_t* list = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, clientList, XCB_ATOM_WINDOW, 0, 1024), nullptr);
    if (!list) {
        return false;
    }
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(list));
    const int count = xcb_get_property_value_length(list) / 4;
    bool shown = false;
    for (int i = 0; i < count && !shown; ++i) {
        shown = Title(c, windows[i], netWmName) == title && Viewable(c, windows[i]);
    }
    std::free(list);
    return shown;
}

// Polls every millisecond until the window is shown; false after timeoutMs.
bool WaitForShown(xcb_connection_t* c, xcb_window_t root, const std::string& title, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!ShownByTitle(c, root, title)) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int parks = argc > 1 ? std::atoi(argv[1]) : 20;
    const std::string title = "トヴィクスランチ";
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = screen->root;
    const auto warp = [&](int x, int y) {
        xcb_warp_pointer(c, XCB_WINDOW_NONE, root, 0, 0, 0, 0, static_cast<std::int16_t>(x),
                         static_cast<std::int16_t>(y));
        xcb_flush(c);
    };
    // The program is up once its window came: the corner brings it.
    warp(0, 0);
    if (!WaitForShown(c, root, title, 20000)) {
        std::fprintf(stderr, "no tovixlanch main window\n");
        return 1;
    }

    std::vector<double> ms;
    for (int park = 0; park < parks; ++park) {
        // Hidden by its hot key, the pointer in the middle for a few ticks.
        warp(screen->width_in_pixels / 2, screen->height_in_pixels / 2);
        if (std::system("xdotool key ctrl+alt+h") != 0) {
            std::fprintf(stderr, "xdotool failed\n");
            return 1;
        }
        for (int i = 0; i < 500 && ShownByTitle(c, root, title); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A different offset against the 300 ms timer on every round.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 + park * 47 % 300));
        // Park, and wait for the window.
        const auto t0 = Clock::now();
        warp(0, 0);
        if (!WaitForShown(c, root, title, 5000)) {
            std::fprintf(stderr, "park %d: not shown within 5 s\n", park);
            continue;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    xcb_disconnect(c);
    if (ms.empty()) {
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "pointer parked -> window viewable: %zu parks  min %.0f ms  median %.0f ms  max %.0f ms\n",
        ms.size(), ms.front(), ms[ms.size() / 2], ms.back());
    return 0;
}
