#pragma once

#include <optional>

namespace tovix {

// Carries out what the command line asks for before anything connects to
// the display: prints the help or the version (exit status 0), writes or
// removes the autostart entry (0, or 1 when that fails, and 1 with nothing
// written when the program's path or the entry's folder is not UTF-8, so
// the entry would name another file), passes a request to the launcher
// that runs (0 once it took it; 1, with the reason on standard error, when
// there is no session bus, no launcher runs or it refused), binds or
// unbinds the desktop's shortcuts (DesktopKeysCommand.h), or tells of a
// usage error on standard error (2; a --run text that is not UTF-8 is one,
// and nothing is sent). Nothing: start the launcher, with argv as it was.
std::optional<int> HandleCommandLine(int argc, char** argv);

}  // namespace tovix
