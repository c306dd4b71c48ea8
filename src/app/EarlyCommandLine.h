#pragma once

#include <optional>

namespace tovix {

// Carries out what the command line asks for before anything connects to
// the display: prints the help or the version (exit status 0), writes or
// removes the autostart entry (0, or 1 when that fails), or tells of a
// usage error on standard error (2). Nothing: start the launcher, with
// argv as it was.
std::optional<int> HandleCommandLine(int argc, char** argv);

}  // namespace tovix
