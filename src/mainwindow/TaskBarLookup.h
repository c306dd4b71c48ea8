#pragma once

#include <QString>
#include <optional>
#include <span>

#include "forms/TaskBarAvoidance.h"
#include "forms/Twips.h"
#include "platform/Desktop.h"

namespace tovix {

// The class name of a window; empty when it cannot be read.
QString GetWindowClassName(const Desktop& desktop, WindowHandle hWnd);

// Walks the top-level windows and stores those whose class name equals
// className exactly (letter case matters) in the free places of list, in
// order. Matches beyond the list's capacity are counted but not stored.
int FindWindowsByClass(const Desktop& desktop, const QString& className,
                       std::span<WindowHandle> list);

// The remembered handle when it still is a taskbar, else the first taskbar
// among the top-level windows; 0 when there is none.
WindowHandle FindTaskBar(const Desktop& desktop, WindowHandle hWndTaskBar);

// The taskbar's rectangle converted to twips; nothing when it cannot be read.
std::optional<TwipsRect> TaskBarRectTwips(const Desktop& desktop, WindowHandle hWndTaskBar,
                                          const TwipsScale& scale);

}  // namespace tovix
