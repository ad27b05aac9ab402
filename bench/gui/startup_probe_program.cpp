// The real program, started as main() starts it, ending by its own terminate request as
// soon as the main window has been painted.
#include <QTimer>

#include "first_paint.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    FirstPaint* watch = nullptr;
    const int code = quendrix::runProgram(argc, argv, [&watch](quendrix::Application& application) {
        quendrix::Application* program = &application;
        watch = new FirstPaint([program] { program->terminate(); });
        application.mainWindow().installEventFilter(watch);
    });
    delete watch;
    return code;
}
