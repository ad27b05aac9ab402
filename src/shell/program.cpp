#include "shell/program.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyleFactory>
#include <csignal>

#include "services/services.h"
#include "shell/app_icon.h"
#include "shell/application.h"
#include "shell/handler_guard.h"
#include "shell/termination_signals.h"
#include "widgets/directory_list_box.h"

namespace quendrix {

void applyApplicationLook() {
    // The classic style: its group boxes carry their titles on the frame line and its
    // controls keep the small margins the fixed rectangles were drawn with.
    for (const char* name : {"Windows", "Fusion"}) {
        if (QStyle* style = QStyleFactory::create(QString::fromLatin1(name))) {
            QApplication::setStyle(style);
            break;
        }
    }
    const QStringList installed = QFontDatabase::families();
    // Metrically the nearest to the layout's original font first. The system's default is
    // asked for only when none is there: asking costs a font match of its own.
    QString family;
    for (const char* candidate : {"Liberation Sans", "Arial", "DejaVu Sans"}) {
        if (installed.contains(QString::fromLatin1(candidate))) {
            family = QString::fromLatin1(candidate);
            break;
        }
    }
    if (family.isEmpty()) family = QFont().defaultFamily();
    QFont font(family);
    font.setPixelSize(11);
    QApplication::setFont(font);
    applyProgramIcon();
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

int runProgram(char* programName, const std::function<void(Application&)>& afterShown) {
    // The program reads no command line: the toolkit sees the program's name only.
    int argc = 1;
    char* argv[] = {programName, nullptr};
    QApplication toolkit(argc, argv);
    prepareProgram();
    installServices(qtServices());

    // Taken over before the windows, since from the first nmcli the program runs an ending
    // signal must find it ready to hang up, and kept until the windows are gone, so that a
    // second signal cannot cut their hang-up short. The request is read from the loop,
    // which runs only while the application lives.
    const TerminationSignals endOnSignal([] { app().terminate(); });
    Application application;
    // exit, not quit: quit first asks every window to close, and the main window answers
    // a close by asking for the end of the loop instead.
    application.onLoopEnd = [] { QCoreApplication::exit(0); };
    application.createWindows();
    application.showMainWindow();
    if (afterShown) afterShown(application);
    return QApplication::exec();
}

}  // namespace quendrix
