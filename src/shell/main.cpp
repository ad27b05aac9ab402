// SPDX-License-Identifier: MIT
#include <string>

#include "shell/application.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/program.h"

// Ends with the command line's exit code if there is one, otherwise runs the program, with a named
// page or without.
int main(int argc, char** argv) {
    std::string page;
    if (const auto exitCode = quendrix::handleCommandLine(argc, argv, QUENDRIX_VERSION, &page))
        return *exitCode;
    if (page.empty()) return quendrix::runProgram(argc, argv);
    // Captured by reference, page lives until runProgram returns.
    return quendrix::runProgram(argc, argv, [&page](quendrix::Application& application) {
        application.mainWindow().openPageAtStart(page);
    });
}
