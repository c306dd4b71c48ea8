/*
 * Finds the taskbar's window by its class name and reads its rectangle in twips. The handle
 * FindTaskBar returns can be passed to TaskBarRectTwips, and given back to FindTaskBar next time
 * to spare the walk over all top-level windows.
 */
#include "mainwindow/TaskBarLookup.h"

namespace tovix {

namespace {
// The class-name buffer the lookup reads into holds this many characters.
constexpr int kClassNameCapacity = 255;
}  // namespace

QString GetWindowClassName(const Desktop& desktop, WindowHandle hWnd) {
    return desktop.windowClassName(hWnd).left(kClassNameCapacity);
}

int FindWindowsByClass(const Desktop& desktop, const QString& className,
                       std::span<WindowHandle> list) {
    int count = 0;
    for (WindowHandle window : desktop.topLevelWindows()) {
        if (GetWindowClassName(desktop, window) == className) {
            // The count goes on past a full list, so a caller must limit it to the list's size
            // before using it as an index.
            if (static_cast<std::size_t>(count) < list.size()) {
                list[static_cast<std::size_t>(count)] = window;
            }
            ++count;
        }
    }
    return count;
}

WindowHandle FindTaskBar(const Desktop& desktop, WindowHandle hWndTaskBar) {
    const QString taskBarClass = QString::fromLatin1(Desktop::kTaskBarClass);
    // The class is compared too, because the system can reuse a destroyed window's handle for
    // another window.
    if (hWndTaskBar != 0 && desktop.isWindow(hWndTaskBar) &&
        GetWindowClassName(desktop, hWndTaskBar) == taskBarClass) {
        return hWndTaskBar;
    }
    // Zeroed first, since places without a match are left untouched: found[0] is then 0 when no
    // window matches.
    WindowHandle found[2] = {0, 0};
    FindWindowsByClass(desktop, taskBarClass, found);
    return found[0];
}

std::optional<TwipsRect> TaskBarRectTwips(const Desktop& desktop, WindowHandle hWndTaskBar,
                                          const TwipsScale& scale) {
    const std::optional<WinRect> rect = desktop.windowRect(hWndTaskBar);
    if (!rect) {
        return std::nullopt;
    }
    return TwipsRect{scale.toTwipsX(rect->left), scale.toTwipsY(rect->top),
                     scale.toTwipsX(rect->right), scale.toTwipsY(rect->bottom)};
}

}  // namespace tovix
