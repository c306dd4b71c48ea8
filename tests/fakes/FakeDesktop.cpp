/*
 * Plays a desktop from window records that a test adds and edits. Queries about windows read those
 * records at call time through live, so clearing a record's alive flag makes its window vanish
 * from them at once. The record itself stays, and find still reaches it.
 */
#include "FakeDesktop.h"

#include <algorithm>

namespace tovix {

FakeDesktop::Window& FakeDesktop::addWindow(WindowHandle handle, QString className, WinRect rect) {
    windows.push_back({handle, std::move(className), rect, true});
    return windows.back();
}

FakeDesktop::Window& FakeDesktop::addTaskBar(WindowHandle handle, WinRect rect) {
    return addWindow(handle, QString::fromLatin1(kTaskBarClass), rect);
}

FakeDesktop::Window* FakeDesktop::find(WindowHandle handle) {
    auto found = std::find_if(windows.begin(), windows.end(),
                              [&](const Window& w) { return w.handle == handle; });
    return found == windows.end() ? nullptr : &*found;
}

// Where a dead record and a later live one share a handle, this skips to the live one, while find
// stops at the dead one.
const FakeDesktop::Window* FakeDesktop::live(WindowHandle handle) const {
    auto found = std::find_if(windows.begin(), windows.end(),
                              [&](const Window& w) { return w.handle == handle && w.alive; });
    return found == windows.end() ? nullptr : &*found;
}

bool FakeDesktop::connected() const {
    return isConnected;
}

PixelSize FakeDesktop::screenSize() const {
    return screen;
}

// Until a work area is set the whole screen counts: 800 by 600 gives {0, 0, 800, 600}.
WinRect FakeDesktop::workArea() const {
    return work.value_or(WinRect{0, 0, screen.width, screen.height});
}

std::vector<WindowHandle> FakeDesktop::topLevelWindows() const {
    std::vector<WindowHandle> handles;
    for (const Window& w : windows) {
        if (w.alive) {
            handles.push_back(w.handle);
        }
    }
    return handles;
}

bool FakeDesktop::isWindow(WindowHandle window) const {
    return live(window) != nullptr;
}

// A dead or unknown handle gives an empty name, not an error.
QString FakeDesktop::windowClassName(WindowHandle window) const {
    const Window* w = live(window);
    return w != nullptr ? w->className : QString();
}

std::optional<WinRect> FakeDesktop::windowRect(WindowHandle window) const {
    const Window* w = live(window);
    if (w == nullptr) {
        return std::nullopt;
    }
    return w->rect;
}

}  // namespace tovix
