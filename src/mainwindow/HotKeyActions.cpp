/*
 * Turns a hot key's identifier into a sequence of calls on the target. No state is kept between
 * presses: each action asks the target what is visible now and chooses from that, so the order of
 * questions and calls matters.
 */
#include "mainwindow/HotKeyActions.h"

#include "mainwindow/HotKeyRegistration.h"

namespace tovix {

namespace {

void ToggleMainWindow(std::uint32_t timestamp, HotKeyTarget& target) {
    if (!target.MainVisible()) {
        target.ShowMain();
        target.FocusMain(timestamp);
    } else {
        target.HideMain();
    }
}

void SwitchWindowType(std::uint32_t timestamp, HotKeyTarget& target) {
    // A hidden window is only shown; its type stays.
    if (!target.MainVisible()) {
        target.ShowMain();
    } else {
        const std::int16_t mode = target.WindowMode();
        // Modes other than 0 and 1 are left unchanged, yet still go through the focus and
        // placement steps below.
        if (mode == 0 || mode == 1) {
            target.ChangeWindowType(mode == 0 ? 1 : 0);
            target.ShowMain();
        }
    }
    // In every case: the focus, the placement rules and the topmost band.
    if (target.MainVisible() && target.MainEnabled()) {
        // Visibility was asked again because ShowMain may have just changed it; a hidden or
        // disabled window gets no focus.
        target.FocusMain(timestamp);
    }
    target.MainFormMoved();
    target.MainTopMost();
}

void ToggleCommandInput(std::uint32_t timestamp, HotKeyTarget& target) {
    // Loading comes first so that visibility is asked of a loaded window. One that is loaded but
    // hidden is therefore shown, not unloaded.
    target.LoadCommandInput();
    if (!target.CommandInputVisible()) {
        target.CommandInputFormMoved();
        target.ShowCommandInput(timestamp);
        target.CommandInputTopMost();
    } else {
        target.UnloadCommandInput();
    }
}

}  // namespace

void HandleHotKey(int id, std::uint32_t timestamp, HotKeyTarget& target) {
    switch (id) {
        case HotKeyId::ViewMode:
            ToggleMainWindow(timestamp, target);
            break;
        case HotKeyId::ViewStyle:
            SwitchWindowType(timestamp, target);
            break;
        case HotKeyId::CommandView:
            ToggleCommandInput(timestamp, target);
            break;
        default:
            break;
    }
}

}  // namespace tovix
