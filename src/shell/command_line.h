// SPDX-License-Identifier: MIT
// The program's command line: --help, --help-all and --version, the toolkit's own
// options, which are left to the toolkit, and one page to open at start.
#pragma once

#include <optional>
#include <string>

namespace quendrix {

// Reads the command line before the toolkit starts, so that none of it needs a display.
// Returns the exit code when the program is to end at once: 0 after --help, --help-all or
// --version (printed on standard output), 2 after an unknown option or a second argument
// (the reason and the usage on standard error). Returns nothing when the program is to run;
// `page` (when given) is then the absolute path of the page named on the command line, as
// the system's bytes, or empty when none was.
std::optional<int> handleCommandLine(int argc, char** argv, const char* version,
                                     std::string* page = nullptr);

}  // namespace quendrix
