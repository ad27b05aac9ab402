#include "shell/program.h"

int main(int /*argc*/, char** argv) {
    return quendrix::runProgram(argv[0]);
}
