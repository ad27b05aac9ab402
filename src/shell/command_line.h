// The program's command line: --help, --help-all and --version, and the toolkit's own
// options, which are left to the toolkit.
#pragma once

#include <optional>

namespace quendrix {

// Reads the command line before the toolkit starts, so that none of it needs a display.
// Returns the exit code when the program is to end at once: 0 after --help, --help-all or
// --version (printed on standard output), 2 after an unknown option or an argument (the
// reason and the usage on standard error). Returns nothing when the program is to run.
std::optional<int> handleCommandLine(int argc, char** argv, const char* version);

}  // namespace quendrix
