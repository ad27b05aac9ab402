// SPDX-License-Identifier: MIT
// The program's shell open requests: the test run's page, the help page and the About
// box's links. A request that the desktop cannot carry out is an error of the command,
// shown in the error box with what could not be opened and what the user can do.
#pragma once

#include <string>

#include "project/program_state.h"

namespace quendrix {

enum class OpenedThing {
    Page,      // the page of the test run
    HelpPage,  // the help page beside the program
    Link,      // the maker's web page or a mail link
};

// Hands the target to the shell; raises the error that says why it could not be opened.
void openInDesktop(const std::string& target, OpenedThing what);

// The page of the test run, named at the moment of opening: a folder chosen or a title
// collected since the page was written counts.
void openTestPage(const ProgramState& state);
// "Quendrix Help.htm" where the program's files are installed.
void openHelpPage(const ProgramState& state);

}  // namespace quendrix
