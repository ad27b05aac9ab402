// SPDX-License-Identifier: MIT
// The least a Qt Widgets program does to show a window: a reference line of the start-up
// bench, without a goal (any window that draws text costs more).
#include <QApplication>
#include <QWidget>

#include "first_frame.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(602, 368);
    FirstFrame watch([] { QCoreApplication::quit(); });
    window.installEventFilter(&watch);
    window.show();
    return QApplication::exec();
}
