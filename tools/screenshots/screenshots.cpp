// SPDX-License-Identifier: MIT
// Starts the program's windows as the program does, lets the start-up step run, then shows
// each window in turn and saves a picture of it (the main window once per tab page).
//   quendrix-screenshots OUTPUT_FOLDER
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "editor/font_window.h"
#include "files/directory_window.h"
#include "files/make_directory_window.h"
#include "links/about_window.h"
#include "links/connection_window.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/program.h"

namespace {

using quendrix::Application;

void settle(int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

bool save(QWidget* window, const QDir& folder, const QString& name) {
    window->show();
    window->raise();
    settle(150);
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The File menu open over the main window, as the screen shows the two: the menu is a
// window of its own.
bool saveFileMenu(quendrix::MainWindow* main, const QDir& folder) {
    main->show();
    main->raise();
    settle(150);
    auto* file = main->findChild<QMenu*>(QStringLiteral("File1"));
    const QRect item = main->mainMenuBar()->actionGeometry(file->menuAction());
    file->popup(main->mainMenuBar()->mapToGlobal(item.bottomLeft()));
    settle(300);
    const QRect area = main->frameGeometry().united(file->geometry());
    const QPixmap picture =
        main->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    file->hide();
    const QString path = folder.filePath(QStringLiteral("main_window-file-menu.png"));
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A preview to look at: the page of the start values, written into a scratch folder.
void fillPreview(Application& application, const QString& folder) {
    application.state().workingDir = folder.toStdString();
    try {
        application.mainWindow().makePage();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "no preview: %s\n", error.what());
    }
}

// The status bar's message of a page written ends, as it does a few seconds later.
void endStatusMessage(QWidget* main) {
    if (auto* timer = main->findChild<QTimer*>(QStringLiteral("MessageTimer"))) {
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    int qtArgc = 1;
    QApplication toolkit(qtArgc, argv);
    quendrix::prepareProgram();
    // A fresh program, whatever the user's own runs remembered.
    quendrix::Services services = quendrix::qtServices();
    services.settings = nullptr;
    quendrix::installServices(services);

    Application application;
    application.createWindows();
    application.showMainWindow();
    // The start-up step: the directory dialog comes up and the main window is enabled.
    const QDeadlineTimer startUp(3000);
    while (!application.mainWindow().isEnabled() && !startUp.hasExpired()) settle(20);

    QTemporaryDir scratch;
    fillPreview(application, scratch.path());
    auto* main = &application.mainWindow();
    endStatusMessage(main);

    bool saved = true;
    auto* tabs = main->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    const char* pages[] = {"main_window", "main_window-slide", "main_window-html"};
    for (int page = 0; page < 3; ++page) {
        tabs->setCurrentIndex(page);
        saved &= save(main, folder, QString::fromLatin1(pages[page]));
    }
    // Worked from the keyboard: the focus on a swatch of the page "Slide ", and the status
    // bar's message after a page is written.
    tabs->setCurrentIndex(1);
    main->activateWindow();
    settle(100);
    if (QWidget* swatch = main->findChild<QWidget*>(QStringLiteral("Image11")))
        swatch->setFocus(Qt::TabFocusReason);
    fillPreview(application, scratch.path());
    saved &= save(main, folder, QStringLiteral("main_window-keyboard"));
    endStatusMessage(main);
    tabs->setCurrentIndex(0);
    // The pages a user's earlier runs leave in the File menu.
    main->takeRemembered({"",
                          false,
                          {"/home/ann/Holiday/Holiday.htm", "/home/ann/Garden/Roses & tulips.htm",
                           "/home/ann/Holiday/Winter.htm"}});
    saved &= saveFileMenu(main, folder);
    saved &= save(&application.directoryWindow(), folder, "DirectoryWindow");
    saved &= save(&application.makeDirectoryWindow(), folder, "makeDirectoryWindow");
    saved &= save(&application.fontWindow(), folder, "font_window");
    saved &= save(&application.aboutWindow(), folder, "AboutWindow");
    saved &= save(&application.connectionWindow(), folder, "connection_window");
    return saved ? 0 : 1;
}
