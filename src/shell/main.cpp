#include "shell/command_line.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    if (const auto exitCode = quendrix::handleCommandLine(argc, argv, QUENDRIX_VERSION))
        return *exitCode;
    return quendrix::runProgram(argc, argv);
}
