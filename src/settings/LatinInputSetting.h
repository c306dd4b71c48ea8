#pragma once

namespace tovix {

class SettingsStore;

// Whether the command input window puts the desktop's input method into
// direct (Latin) input while it is open: the 16-bit flag CommandLatinInput
// in "VIEWMODE", beside the window's other settings; 0 (off) by default.
// It is not one of the six settings records, which the main window writes
// back when it unloads: the command line sets it (tovixlanch
// --latin-input=on|off) while a launcher may run, and the window reads it
// each time it opens.

// On only for a stored 1 (a number that rounds to 1); anything else, or no
// value, is off.
bool ReadLatinInput(SettingsStore& store);
// False when the store could not be written.
bool WriteLatinInput(SettingsStore& store, bool on);

}  // namespace tovix
