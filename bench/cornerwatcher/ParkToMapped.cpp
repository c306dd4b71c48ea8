// From the pointer parked in a screen corner to the hidden main window
// mapped, measured from outside on the private X session that runs
// tovixlanch (bench/cornerwatcher/run.sh seeds its settings: the top-left
// corner brings the window, CTRL+ALT+H hides it):
//
//   bench_cornerwatcher_park <parks>
//
// Each round hides the window, rests the pointer in the middle of the
// screen for a few ticks, then warps it to (0, 0) and waits until the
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

// The top-level window titled title (_NET_WM_NAME), mapped or not: a child
// of the root, or the client inside a frame of the window manager.
xcb_window_t FindByTitle(xcb_connection_t* c, xcb_window_t root, const std::string& title) {
    const xcb_atom_t netWmName = Atom(c, "_NET_WM_NAME");
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree) {
        return 0;
    }
    xcb_window_t found = 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && found == 0; ++i) {
        std::vector<xcb_window_t> candidates{children[i]};
        if (xcb_query_tree_reply_t* inner =
                xcb_query_tree_reply(c, xcb_query_tree(c, children[i]), nullptr)) {
            const xcb_window_t* grand = xcb_query_tree_children(inner);
            candidates.insert(candidates.end(), grand,
                              grand + xcb_query_tree_children_length(inner));
            std::free(inner);
        }
        for (xcb_window_t w : candidates) {
            xcb_get_property_reply_t* p = xcb_get_property_reply(
                c, xcb_get_property(c, 0, w, netWmName, XCB_ATOM_ANY, 0, 64), nullptr);
            if (p) {
                const char* value = static_cast<const char*>(xcb_get_property_value(p));
                const std::string name(value,
                                       static_cast<std::size_t>(xcb_get_property_value_length(p)));
                std::free(p);
                if (name == title) {
                    found = w;
                    break;
                }
            }
        }
    }
    std::free(tree);
    return found;
}

bool Viewable(xcb_connection_t* c, xcb_window_t w) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    return viewable;
}

// Polls until the window is viewable (its frame mapped too), every
// millisecond; false after timeoutMs.
bool WaitForViewable(xcb_connection_t* c, xcb_window_t w, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!Viewable(c, w)) {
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
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = screen->root;
    xcb_window_t window = 0;
    for (int i = 0; i < 500 && window == 0; ++i) {
        window = FindByTitle(c, root, "トヴィクスランチ");
        if (window == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (window == 0) {
        std::fprintf(stderr, "no tovixlanch main window\n");
        return 1;
    }
    std::vector<double> ms;
    for (int park = 0; park < parks; ++park) {
        // Hidden, the pointer in the middle for a few ticks.
        xcb_warp_pointer(c, XCB_WINDOW_NONE, root, 0, 0, 0, 0,
                         static_cast<std::int16_t>(screen->width_in_pixels / 2),
                         static_cast<std::int16_t>(screen->height_in_pixels / 2));
        xcb_flush(c);
        if (Viewable(c, window)) {
            if (std::system("xdotool key ctrl+alt+h") != 0) {
                std::fprintf(stderr, "xdotool failed\n");
                return 1;
            }
            for (int i = 0; i < 200 && Viewable(c, window); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        // Park, and wait for the window.
        const auto t0 = Clock::now();
        xcb_warp_pointer(c, XCB_WINDOW_NONE, root, 0, 0, 0, 0, 0, 0);
        xcb_flush(c);
        if (!WaitForViewable(c, window, 5000)) {
            std::fprintf(stderr, "park %d: not mapped within 5 s\n", park);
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
