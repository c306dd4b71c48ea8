// The real program's window icon on the test desktop: set once the main
// window has shown its first picture, and set at the start when the window
// starts hidden, before anything can ask for it to show.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "ProgramStore.h"
#include "RunningProgram.h"
#include "WaitUntil.h"
#include "X11TestClient.h"
#include "platform/linux/XcbReply.h"

namespace tovix {
namespace {

// An unknown name is created on the server (the 0 is only_if_exists), so asking before the program
// has set the property still yields a usable atom. XCB_ATOM_NONE means the request itself failed.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const auto reply =
        xcbReply(xcb_intern_atom_reply, c,
                 xcb_intern_atom(c, 0, static_cast<std::uint16_t>(strlen(name)), name));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// An empty result stands for a failed request, a missing property or one of another type alike.
// The length limit counts 32-bit units, so at most 1 << 20 values are read and a longer property
// is cut there.
std::vector<std::uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t window,
                                     xcb_atom_t property) {
    const auto reply =
        xcbReply(xcb_get_property_reply, c,
                 xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, 0, 1u << 20));
    std::vector<std::uint32_t> values;
    // A missing property still gets a reply, with format 0; only format 32 may be read as 32-bit
    // values.
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        // The length is in bytes: a 16 x 16 icon's 258 values arrive as 1032.
        values.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }
    return values;
}

// The top-level windows of a process the window manager has not taken on
// (never mapped), by _NET_WM_PID.
std::vector<xcb_window_t> WindowsOf(xcb_connection_t* c, xcb_window_t root, qint64 pid) {
    std::vector<xcb_window_t> windows;
    // Only direct children of the root are listed, so a window reparented into a window manager's
    // frame is not found here.
    const auto tree = xcbReply(xcb_query_tree_reply, c, xcb_query_tree(c, root));
    if (!tree) {
        return windows;
    }
    const xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");
    // This points into the reply, so tree has to outlive the loop.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const std::vector<std::uint32_t> owner = Cardinals(c, children[i], pidAtom);
        if (!owner.empty() && owner.front() == static_cast<std::uint32_t>(pid)) {
            windows.push_back(children[i]);
        }
    }
    return windows;
}

// _NET_WM_ICON holds at least one picture: width, height, then its pixels.
bool HasIcon(const std::vector<std::uint32_t>& icon) {
    // The size test comes first so that icon[0] and icon[1] exist. For 16 x 16 at least 2 + 256 =
    // 258 values are needed; the product is taken in size_t, as 32 bits could wrap.
    return icon.size() > 2 && icon[0] > 0 && icon[1] > 0 &&
           icon.size() >= 2 + std::size_t(icon[0]) * icon[1];
}

TEST(ProgramWindowIcon, TheMainWindowGetsItsIconShownOrHidden) {
    X11TestClient x;
    ASSERT_TRUE(x.connected());
    const xcb_atom_t iconAtom = Atom(x.connection(), "_NET_WM_ICON");
    const struct {
        const char* name;
        QByteArray store;
        bool shown;
    } cases[] = {
        {"shown at the start", "[Password]\nVersion=1.10\n", true},
        {"hidden at the start, the corner to bring it back",
         "[Password]\nVersion=1.10\n[STARTDATA]\nStartHide=1\n"
         "[VIEWMODE]\nMouseView=1\nMouseViewPos_0=1\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeedStore(c.store);
        RunningProgram program;
        ASSERT_TRUE(program.start());
        std::vector<xcb_window_t> managed;
        // A window that starts hidden can't be waited for this way; it is looked up by process id
        // below.
        if (c.shown) {
            const std::optional<xcb_window_t> window = program.waitForWindow(x);
            ASSERT_TRUE(window) << program.describe();
            managed.push_back(*window);
        }
        EXPECT_TRUE(WaitUntil([&] {
            // Listed anew at each try, since the window may appear, or get its icon, only after
            // the polling began.
            std::vector<xcb_window_t> windows = WindowsOf(x.connection(), x.root(), program.pid());
            windows.insert(windows.end(), managed.begin(), managed.end());
            for (const xcb_window_t window : windows) {
                if (HasIcon(Cardinals(x.connection(), window, iconAtom))) {
                    return true;
                }
            }
            return false;
        })) << program.describe();
        EXPECT_TRUE(program.terminate()) << program.describe();
    }
}

}  // namespace
}  // namespace tovix
