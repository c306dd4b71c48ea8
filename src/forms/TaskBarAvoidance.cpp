/*
 * Corrects a form's position against the taskbar, the main window and the screen edges. Positions
 * are changed in place, one rule at a time, in coordinates where the screen's top-left corner is
 * 0, 0. The taskbar's side is not given but deduced from the screen edges its rectangle reaches
 * past. Each function stands alone, and a later one can undo what an earlier one did, so the order
 * of calls matters.
 */
#include "forms/TaskBarAvoidance.h"

namespace tovix {

// The tests depend on their order and on a bar that sticks out past the screen. On a screen of
// 1000 by 800, a bar from -5, -5 to 1005, 30 is 1010 wide and so Top; one from -5, -5 to 60, 805
// is Left, although it also passes the lower edge that the Bottom test looks at. A bar lying
// entirely within the screen gives None.
TaskBarSide ClassifyTaskBar(const TwipsRect& bar, TwipsSize screen) {
    const int L = bar.left, T = bar.top, R = bar.right, B = bar.bottom;
    if (L < 0 && T < 0 && R - L > screen.width) {
        return TaskBarSide::Top;
    }
    if (L < 0 && T < 0 && R - L <= screen.width) {
        return TaskBarSide::Left;
    }
    if (B > screen.height && L < 0) {
        return TaskBarSide::Bottom;
    }
    if (B > screen.height && L >= 0 && R > screen.width) {
        return TaskBarSide::Right;
    }
    return TaskBarSide::None;
}

void AvoidTaskBar(TwipsPoint& position, TwipsSize size, TwipsSize screen,
                  const std::optional<TwipsRect>& taskBar) {
    if (!taskBar) {
        return;
    }
    const TwipsRect& bar = *taskBar;
    switch (ClassifyTaskBar(bar, screen)) {
        case TaskBarSide::Top:
            if (position.top < bar.bottom) {
                position.top = bar.bottom;
            }
            break;
        case TaskBarSide::Left:
            if (position.left < bar.right) {
                position.left = bar.right;
            }
            break;
        case TaskBarSide::Bottom:
            // The form's lower edge may touch the bar but not cross it: with the bar at 770 and a
            // height of 300, the top is held to 470 at most.
            if (position.top > bar.top - size.height) {
                position.top = bar.top - size.height;
            }
            break;
        case TaskBarSide::Right:
            if (position.left > bar.left - size.width) {
                position.left = bar.left - size.width;
            }
            break;
        case TaskBarSide::None:
            break;
    }
}

void PlaceBesideMainWindow(TwipsPoint& position, TwipsSize size, TwipsSize screen,
                           const TwipsRect& mainWindow, const std::optional<TwipsRect>& taskBar) {
    const int mL = mainWindow.left, mT = mainWindow.top;
    const int mR = mainWindow.right, mB = mainWindow.bottom;
    int usableLeft = 0;
    int usableRight = screen.width;
    if (taskBar) {
        const int L = taskBar->left, T = taskBar->top, R = taskBar->right, B = taskBar->bottom;
        // The same conditions as Left and Right in ClassifyTaskBar. A bar narrows the usable width
        // only when the form's present position reaches into it; bars at the top or bottom do not
        // matter for a sideways move.
        if (L < 0 && T < 0 && R - L <= screen.width) {
            if (position.left < R) {
                usableLeft = R;
            }
        } else if (!(L < 0 && T < 0) && B > screen.height && L >= 0 && R > screen.width) {
            if (position.left > L - size.width) {
                usableRight = L;
            }
        }
    }
    // Strict comparisons let the form touch the main window without counting as overlapping.
    const bool overlaps = position.top + size.height > mT && position.top < mB &&
                          position.left + size.width > mL && position.left < mR;
    if (!overlaps) {
        return;
    }
    // Half the free width on both sides is compared with the main window's centre. On a screen of
    // 1000 without a bar, a main window from 100 to 400 leaves 700; 350 exceeds the centre 250, so
    // the form goes to its right. From 600 to 900 the centre is 750 and the form goes left. The
    // result may lie off the screen.
    const double freeWidth = static_cast<double>(mL - usableLeft) + (usableRight - mR);
    const double mainCentre = mL + (mR - mL) / 2.0;
    if (freeWidth / 2.0 > mainCentre) {
        position.left = mR;
    } else {
        position.left = mL - size.width;
    }
}

void PullOntoScreen(TwipsPoint& position, TwipsSize size, TwipsSize screen) {
    // Only one edge is corrected per axis. With a height of 1200 on a screen of 1000, a top of -10
    // becomes 0 and stays there, while a top of 50 becomes -200.
    if (position.top < 0) {
        position.top = 0;
    } else if (position.top + size.height > screen.height) {
        position.top = screen.height - size.height;
    }
    if (position.left < 0) {
        position.left = 0;
    } else if (position.left + size.width > screen.width) {
        position.left = screen.width - size.width;
    }
}

}  // namespace tovix
