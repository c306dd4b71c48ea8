#pragma once
// The program's windows as a desktop test looks at them from the X side, by
// their titles, through the test's own X client. Every wait is bounded
// (WaitUntil) and answers false when its condition did not come.

#include <xcb/xcb.h>

#include <QRect>
#include <QString>
#include <optional>

#include "WaitUntil.h"
#include "X11TestClient.h"

namespace tovix {

struct ProgramWindows {
    X11TestClient x;

    // A managed (mapped) window by its title; 0 if none.
    xcb_window_t window(const QString& title) const { return x.clientNamed(title); }
    bool waitShown(const QString& title) const {
        return WaitUntil([&] { return window(title) != 0 && x.viewable(window(title)); });
    }
    bool waitGone(const QString& title) const {
        return WaitUntil([&] { return window(title) == 0; });
    }
    bool waitFocused(const QString& title) const {
        return WaitUntil([&] { return window(title) != 0 && x.activeWindow() == window(title); });
    }
    // The window's outer rectangle, frame included.
    std::optional<QRect> outer(const QString& title) const {
        const xcb_window_t w = window(title);
        const std::optional<QRect> client = x.rootGeometry(w);
        return client ? std::optional<QRect>(client->marginsAdded(x.frameExtents(w)))
                      : std::nullopt;
    }
};

}  // namespace tovix
