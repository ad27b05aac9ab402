// SPDX-License-Identifier: MIT
// The program as it starts, watched: it prints when the main window has painted and when the
// Working directory window has shown and painted, then waits until its drive selector has
// read the machine's volumes, prints them, and ends. What the test of a mount that never
// answers needs: the program must get there however long such a mount keeps silent.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QStandardItemModel>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "shell/program.h"
#include "widgets/drive_combo_box.h"

namespace {

QWidget* topLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name)) return widget;
    }
    return nullptr;
}

// Notes the first paint of each watched window.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched)->window();
            for (const char* name : {"main_window", "DirectoryWindow"}) {
                if (window->objectName() == QLatin1String(name) &&
                    !window->property(name).toBool()) {
                    window->setProperty(name, true);
                    std::printf("%s painted after %lld ms\n", name,
                                static_cast<long long>(clock.elapsed()));
                    std::fflush(stdout);
                }
            }
        }
        return false;
    }
    QElapsedTimer clock;
};

}  // namespace

int main(int argc, char** argv) {
    return quendrix::runProgram(argc, argv, [](auto&) {
        auto* watch = new PaintWatch;
        watch->clock.start();
        qApp->installEventFilter(watch);
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, qApp, [poll] {
            QWidget* directory = topLevel("DirectoryWindow");
            if (!directory || !directory->property("DirectoryWindow").toBool()) return;
            auto* drives = directory->findChild<quendrix::DriveComboBox*>("DriveComboBox1");
            if (!drives || drives->readingDrives()) return;
            poll->stop();
            const auto* items = qobject_cast<QStandardItemModel*>(drives->model());
            for (int i = 0; i < drives->count(); ++i) {
                const bool enabled = !items || items->item(i)->isEnabled();
                std::printf("drive %s%s\n", qPrintable(drives->driveRoot(i)),
                            enabled ? "" : " (not answering)");
            }
            std::fflush(stdout);
            QApplication::exit(0);
        });
        poll->start(20);
    });
}
