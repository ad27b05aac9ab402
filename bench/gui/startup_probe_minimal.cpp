// The least a Qt Widgets program does to show a window: the yardstick of the start-up bench.
#include <QApplication>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(602, 368);
    FirstPaint watch([] { QCoreApplication::quit(); });
    window.installEventFilter(&watch);
    window.show();
    return QApplication::exec();
}
