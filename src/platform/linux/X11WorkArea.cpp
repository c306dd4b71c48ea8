#include "platform/linux/X11WorkArea.h"

namespace tovix {

std::optional<WinRect> ReadDesktopWorkArea(const X11Connection& x11) {
    using A = X11Connection::Atom;
    const auto areas = x11.property32(x11.root(), x11.atom(A::NetWorkArea), XCB_ATOM_CARDINAL);
    if (!areas || areas->size() < 4) {
        return std::nullopt;
    }
    std::size_t desktop = 0;
    const auto current =
        x11.property32(x11.root(), x11.atom(A::NetCurrentDesktop), XCB_ATOM_CARDINAL);
    if (current && !current->empty() && (current->front() + 1) * 4 <= areas->size()) {
        desktop = current->front();
    }
    const auto* a = areas->data() + desktop * 4;
    const int x = static_cast<int>(a[0]);
    const int y = static_cast<int>(a[1]);
    return WinRect{x, y, x + static_cast<int>(a[2]), y + static_cast<int>(a[3])};
}

}  // namespace tovix
