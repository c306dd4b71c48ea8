/*
 * Works out where the main window goes when it changes type, purely as arithmetic on a placement
 * record in twips. BeginTypeSwitch sets the new size and shifts the corner so that the window's
 * middle stays put; CorrectMainPlacement then applies the corner, taskbar and screen-edge rules to
 * that result.
 */
#include "mainwindow/TypeSwitch.h"

#include "forms/Twips.h"

namespace tovix {

TypeSwitchKind BeginTypeSwitch(std::int16_t ChangeMode, std::int16_t& WindowMode,
                               MainPlacement& placement, TypeSwitchMemory& memory,
                               const WindowSizes& sizes) {
    if (ChangeMode == WindowMode) {
        return TypeSwitchKind::Unchanged;
    }
    if (ChangeMode == kWindowModeStandby) {
        placement.width = sizes.StandbyWidth;
        placement.height = sizes.StandbyHeight;
        // A window still at the remembered place has not been moved since, so the saved standby
        // position is restored as it was; computing it from the launcher's place would carry over
        // any shift the corrections made.
        if (placement.top == memory.TypeSwitchTop && placement.left == memory.TypeSwitchLeft) {
            placement.left = memory.StandbyLeft;
            placement.top = memory.StandbyTop;
        } else {
            // The new edge as a whole is rounded, not the half difference.
            placement.left =
                RoundHalfEven(placement.left + (sizes.LauncherWidth - sizes.StandbyWidth) / 2.0);
            placement.top =
                RoundHalfEven(placement.top + (sizes.LauncherHeight - sizes.StandbyHeight) / 2.0);
        }
        memory.TypeSwitchLeft = placement.left;
        memory.TypeSwitchTop = placement.top;
        WindowMode = kWindowModeStandby;
        return TypeSwitchKind::ToStandby;
    }
    if (ChangeMode == kWindowModeLauncher) {
        // Saved before the record is changed below, since the way back to standby restores these
        // values.
        memory.StandbyLeft = placement.left;
        memory.StandbyTop = placement.top;
        placement.left =
            RoundHalfEven(placement.left - (sizes.LauncherWidth - sizes.StandbyWidth) / 2.0);
        // From top 5000, a launcher 4000 high and a standby window 360 high give 5000 - 1820 =
        // 3180. The result can be negative until CorrectMainPlacement has run.
        placement.top =
            RoundHalfEven(placement.top - (sizes.LauncherHeight - sizes.StandbyHeight) / 2.0);
        placement.width = sizes.LauncherWidth;
        placement.height = sizes.LauncherHeight;
        WindowMode = kWindowModeLauncher;
        return TypeSwitchKind::ToLauncher;
    }
    return TypeSwitchKind::PlaceOnly;
}

// Exactly half counts as the far side: on a screen 15360 wide, left 7679 becomes 0 and 7680
// becomes 15360. That far value lies off the screen, so PullOntoScreen has to follow.
void SnapToCornerByEdges(MainPlacement& placement) {
    placement.top = placement.top < placement.screenHeight / 2.0 ? 0 : placement.screenHeight;
    placement.left = placement.left < placement.screenWidth / 2.0 ? 0 : placement.screenWidth;
}

void CorrectMainPlacement(MainPlacement& placement, bool DoNotMove,
                          const std::optional<TwipsRect>& taskBar) {
    if (DoNotMove) {
        SnapToCornerByEdges(placement);
    }
    const TwipsSize screen{placement.screenWidth, placement.screenHeight};
    const TwipsSize size{placement.width, placement.height};
    TwipsPoint position{placement.left, placement.top};
    AvoidTaskBar(position, size, screen, taskBar);
    // Runs last, so the screen edges are applied to the position the taskbar step leaves.
    PullOntoScreen(position, size, screen);
    placement.left = position.left;
    placement.top = position.top;
}

}  // namespace tovix
