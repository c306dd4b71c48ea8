#pragma once

#include <cstdint>
#include <optional>

#include "forms/TaskBarAvoidance.h"
#include "mainwindow/WindowSizes.h"

namespace tovix {

// The working record of one type switch, in twips.
struct MainPlacement {
    int left = 0;
    int top = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const MainPlacement&, const MainPlacement&) = default;
};

// What the main window remembers between switches, so that a round trip
// standby -> launcher -> standby without a move lands exactly where it began.
struct TypeSwitchMemory {
    int TypeSwitchLeft = 0;
    int TypeSwitchTop = 0;
    int StandbyLeft = 0;
    int StandbyTop = 0;
    friend bool operator==(const TypeSwitchMemory&, const TypeSwitchMemory&) = default;
};

constexpr std::int16_t kWindowModeStandby = 0;
constexpr std::int16_t kWindowModeLauncher = 1;
constexpr std::int16_t kWindowModeNone = 255;

enum class TypeSwitchKind {
    Unchanged,   // the window already has the asked type: nothing happens
    ToStandby,   // shrink to the standby type
    ToLauncher,  // grow to the launcher type
    PlaceOnly,   // an unknown type: keep the type and size, only place
};

// The type-dependent part of a switch: decides what happens, moves and
// sizes the placement record, updates the memory and WindowMode. The
// placement corrections follow with CorrectMainPlacement.
TypeSwitchKind BeginTypeSwitch(std::int16_t ChangeMode, std::int16_t& WindowMode,
                               MainPlacement& placement, TypeSwitchMemory& memory,
                               const WindowSizes& sizes);

// The corner rule (when DoNotMove is on), the taskbar and the screen edges,
// applied to a placement record.
void CorrectMainPlacement(MainPlacement& placement, bool DoNotMove,
                          const std::optional<TwipsRect>& taskBar);

// The corner a DoNotMove window is sent to by a type switch: top and left
// become 0 in the near half and the screen's size in the far half.
void SnapToCornerByEdges(MainPlacement& placement);

}  // namespace tovix
