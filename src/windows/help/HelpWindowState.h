#pragma once

#include "forms/Twips.h"

namespace tovix {

class SettingsStore;

// What the command help window keeps between openings, and the rule of its
// sortable list. The window reads it when it loads and writes it when it
// unloads; nothing else touches these keys.

// How the list view sorts: the column (0-based), the order (0 ascending,
// 1 descending) and whether it sorts at all.
struct HelpSort {
    int column = 0;
    int order = 0;
    bool sorted = false;
    friend bool operator==(const HelpSort&, const HelpSort&) = default;
};

// A click on a column header: that column becomes the sort column, the
// order flips (whichever column was sorted before) and sorting is on.
HelpSort ClickHelpHeader(HelpSort current, int column);

struct HelpViewState {
    // LIST_MODE: the predefined list (1) or the registered commands (0).
    bool predefinedList = true;
    HelpSort sort;
    // RUN_SOON: run the chosen command as soon as the window has closed.
    bool runSoon = false;
    friend bool operator==(const HelpViewState&, const HelpViewState&) = default;
};

// LIST_MODE, SORT_INDEX, SORT_ORDER, SORTED and RUN_SOON of section "HELP".
// When any of them cannot be read (not a number, a negative column, an
// order or check value other than 0 and 1, SORTED neither a truth value nor
// a number), the five are written with their defaults and read once more;
// should that fail too, the defaults are used.
HelpViewState LoadHelpViewState(SettingsStore& store);

// The seven keys, in one batch: the position (HELP_TOP and HELP_LEFT of
// section "WINDOW", by its row of StoredPositions: whole twips), SORTED as
// "True" or "False", the others as numbers. The window reads its position
// through its FormFrame.
void SaveHelpWindow(SettingsStore& store, TwipsPoint position, const HelpViewState& state);

}  // namespace tovix
