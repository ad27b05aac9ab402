// SPDX-License-Identifier: MIT
#include "shell/program.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QStyleFactory>
#include <csignal>
#include <string>
#include <vector>

#include "platform/program_files.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/look_style.h"
#include "shell/termination_signals.h"
#include "widgets/directory_list_box.h"
#include "widgets/handler_guard.h"

namespace quendrix {

namespace {

// The layout was drawn for a sans font 11 pixels high.
constexpr int LayoutPixelSize = 11;

// Set once, before the toolkit takes its own options out of the arguments.
bool styleNamedOnCommandLine = false;

bool styleChosenByUser() {
    if (styleNamedOnCommandLine) return true;
    // A style Qt cannot make is no choice: Qt ignores it too.
    const QString chosen = qEnvironmentVariable("QT_STYLE_OVERRIDE").trimmed();
    return !chosen.isEmpty() && QStyleFactory::keys().contains(chosen, Qt::CaseInsensitive);
}

// Where the program's own files are installed: beside the program (its build), the
// share/quendrix folder beside the program's folder, and the desktop's data folders for it.
std::vector<std::string> installedProgramFolders() {
    std::vector<std::string> dataFolders;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::AppDataLocation))
        dataFolders.push_back(QFile::encodeName(folder).toStdString());
    return programFileFolders(
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(), dataFolders);
}

}  // namespace

void noteStyleOption(int argc, const char* const* argv) {
    styleNamedOnCommandLine = false;
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const QByteArray argument(argv[i]);
        if ((argument == "-style" && i + 1 < argc) || argument.startsWith("-style=") ||
            (argument == "--style" && i + 1 < argc) || argument.startsWith("--style="))
            styleNamedOnCommandLine = true;
    }
}

void applyApplicationLook() {
    applyApplicationLook(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

void applyApplicationLook(const QFont& desktopFont) {
    // Fusion, unless the person starting the program chose a style (Qt's -style option or
    // QT_STYLE_OVERRIDE): Qt has made that one already. The colours stay the desktop's, as
    // Qt's platform theme gives them: a dark desktop gives dark windows.
    if (!styleChosenByUser() && dynamic_cast<const LookStyle*>(QApplication::style()) == nullptr)
        QApplication::setStyle(createLookStyle());
    QFont font(desktopFont.family());
    font.setPixelSize(LayoutPixelSize);
    QApplication::setFont(font);
}

void prepareProgram() {
#ifdef SIGXFSZ
    // A file that reaches the size limit must fail its write ("Disk full"), not end us.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The program ends only by its terminate request, never because windows were closed.
    QApplication::setQuitOnLastWindowClosed(false);
    applyApplicationLook();
    // A folder or drive that the user's double click, Enter or choice cannot open.
    DirectoryListBox::setErrorHandler([](const std::exception& error) { showErrorBox(error); });
}

int runProgram(int argc, char** argv, const std::function<void(Application&)>& afterShown) {
    noteStyleOption(argc, argv);
    QApplication toolkit(argc, argv);
    prepareProgram();
    installServices(qtServices());

    // Taken over before the windows, since from the first nmcli the program runs an ending
    // signal must find it ready to hang up, and kept until the windows are gone, so that a
    // second signal cannot cut their hang-up short. The request is read from the loop,
    // which runs only while the application lives.
    Application* running = nullptr;
    const TerminationSignals endOnSignal([&running] { running->terminate(); });
    Application application;
    running = &application;
    application.state().installFolders = installedProgramFolders();
    // exit, not quit: quit first asks every window to close, and the main window answers
    // a close by asking for the end of the loop instead.
    application.onLoopEnd = [] { QCoreApplication::exit(0); };
    application.createWindows();
    application.showMainWindow();
    if (afterShown) afterShown(application);
    return QApplication::exec();
}

}  // namespace quendrix
