// SPDX-License-Identifier: MIT
// A yardstick of the start-up bench: one main window of the program's size holding a menu
// bar, a status bar and one label, with Qt's defaults. It ends once its first frame
// is on the screen.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "first_frame.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Yardstick");
    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("&Save");
    file->addAction("Save &As...");
    file->addAction("E&xit");
    QMenu* help = window.menuBar()->addMenu("&Help");
    help->addAction("&Help");
    help->addAction("&About");
    window.statusBar()->showMessage("Working Directory");
    window.setCentralWidget(new QLabel("Applet Width"));
    window.resize(602, 368);
    FirstFrame watch([] { QCoreApplication::quit(); });
    window.installEventFilter(&watch);
    window.show();
    return QApplication::exec();
}
