// SPDX-License-Identifier: MIT
// The program as it runs where it was installed, with the desktop's open printed instead of
// carried out: once shown, it asks for the help page, then writes a page with Options > Play
// in today's browsers ticked into the folder given, and ends. It prints what the desktop
// was asked to open and the error boxes, one a line.
//   quendrix_installed_host WORKING_FOLDER
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <string>

#include "services/services.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "widgets/handler_guard.h"

namespace {

class PrintingShell : public quendrix::Shell {
public:
    quendrix::OpenOutcome open(const std::string& target) override {
        std::printf("shell-open %s\n", target.c_str());
        return quendrix::OpenOutcome::Opened;
    }
};

class PrintingErrors : public quendrix::MessageBoxes {
public:
    void message(const QString&, const QString& text) override { print("message", text); }
    void information(const QString&, const QString& text) override { print("information", text); }
    bool question(const QString&, const QString& text) override {
        print("question", text);
        return false;
    }
    void error(const QString&, const QString& text) override { print("error", text); }

private:
    static void print(const char* kind, const QString& text) {
        std::printf("%s %s\n", kind, text.toLocal8Bit().constData());
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WORKING_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string working = argv[1];
    int qtArgc = 1;
    return quendrix::runProgram(qtArgc, argv, [working](quendrix::Application& application) {
        static PrintingShell shell;
        static PrintingErrors boxes;
        quendrix::services().shell = &shell;
        quendrix::services().boxes = &boxes;
        quendrix::MainWindow* main = &application.mainWindow();
        QTimer::singleShot(300, main, [&application, main, working] {
            main->findChild<QAction*>(QStringLiteral("Help2"))->trigger();
            application.state().takeWorkingDir(working);
            main->findChild<QAction*>(QStringLiteral("Player1"))->setChecked(true);
            quendrix::runHandler([main] { main->makePage(); });
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    });
}
