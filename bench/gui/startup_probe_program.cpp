// SPDX-License-Identifier: MIT
// The real program, started as main() starts it, ending by its own terminate request as
// soon as the main window's whole first frame is on the screen.
#include <QTimer>

#include "first_frame.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    FirstFrame* watch = nullptr;
    const int code = quendrix::runProgram(argc, argv, [&watch](quendrix::Application& application) {
        quendrix::Application* program = &application;
        watch = new FirstFrame([program] { program->terminate(); });
        application.mainWindow().installEventFilter(watch);
    });
    delete watch;
    return code;
}
