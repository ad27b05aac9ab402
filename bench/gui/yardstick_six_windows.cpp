// SPDX-License-Identifier: MIT
// A yardstick of the start-up bench: the same work as the program's start built the plain
// way, with Qt's stock widgets and defaults. Six windows of the program's sizes hold stock
// widgets of the same kinds and numbers as the program's windows (a spinner is a widget
// with two arrow buttons, a colour swatch a frame, a flat picture button a tool button);
// all six are built before the first one shows. It ends once the main window's
// first frame is on the screen.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <vector>

#include "first_frame.h"

namespace {

// Builds six windows from tables of widget kinds, shows the main one and ends with its first
// frame. A Kind pairs a number with a maker function; fill() calls each maker that many times and
// sets the results out in a grid, so the makers need not care about their position. The three tab
// pages go to fill() directly, the five other windows through dialog(), which sets the size first
// because fill() reads it. Those five are built but not shown. The event filter goes in before
// show(), or the first frame could pass unseen.
struct Kind {
    int count;
    std::function<QWidget*(QWidget* parent, int index)> make;
};

// Has the signature of Kind::make, so that a table can name it directly. The index makes the text
// differ from one label to the next within a window.
QWidget* label(QWidget* parent, int index) {
    return new QLabel(QStringLiteral("Label %1").arg(index), parent);
}
QWidget* edit(QWidget* parent, int index) {
    return new QLineEdit(QString::number(index), parent);
}
QWidget* group(QWidget* parent, int index) {
    return new QGroupBox(QStringLiteral("Group %1").arg(index), parent);
}
QWidget* frame(QWidget* parent, int) {
    auto* bevel = new QFrame(parent);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return bevel;
}
QWidget* toolButton(QWidget* parent, int index) {
    auto* button = new QToolButton(parent);
    button->setText(QStringLiteral("Button %1").arg(index));
    button->setAutoRaise(true);
    return button;
}
QWidget* pushButton(QWidget* parent, int index) {
    return new QPushButton(QStringLiteral("Button %1").arg(index), parent);
}
// No layout is used, so the buttons keep their places when fill() widens the pair to 56: 10 high
// at the top and 11 below make up the 21 of a grid widget.
QWidget* spinner(QWidget* parent, int) {
    auto* pair = new QWidget(parent);
    auto* up = new QToolButton(pair);
    up->setArrowType(Qt::UpArrow);
    up->setGeometry(0, 0, 12, 10);
    auto* down = new QToolButton(pair);
    down->setArrowType(Qt::DownArrow);
    down->setGeometry(0, 10, 12, 11);
    return pair;
}
QWidget* list(QWidget* parent, int) {
    return new QListWidget(parent);
}
// The two extra arguments do not fit Kind::make, so the tables wrap this call in a lambda that
// fixes them.
QWidget* comboOf(QWidget* parent, int items, bool editable) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(editable);
    for (int i = 0; i < items; ++i) combo->addItem(QStringLiteral("Item %1").arg(i));
    return combo;
}

// The widgets in rows across the window, each in a rectangle of its own.
void fill(QWidget* window, const std::vector<Kind>& kinds) {
    int x = 4;
    int y = 4;
    int index = 0;
    for (const Kind& kind : kinds) {
        for (int i = 0; i < kind.count; ++i) {
            // Counts on across the kinds, from 1, and starts again with the next window or page.
            QWidget* widget = kind.make(window, ++index);
            widget->setGeometry(x, y, 56, 21);
            x += 60;
            // Starts a new row when the next widget would pass the right edge. At a width of 594
            // nine fit: the ninth ends at 540, a tenth would end at 600.
            if (x + 56 > window->width()) {
                x = 4;
                // The remainder brings the rows back to the top once y reaches the height less 24,
                // so a widget 21 high stays inside. At a height of 322, the row after 292 starts
                // at 316 % 298 = 18. The height must be greater than 24.
                y = (y + 24) % (window->height() - 24);
            }
        }
    }
}

QWidget* dialog(QWidget* owner, int width, int height, const std::vector<Kind>& kinds) {
    // The flag keeps it a window of its own even with an owner, where a plain child would be
    // embedded. The owner still deletes it.
    auto* window = new QWidget(owner, owner ? Qt::Dialog : Qt::Window);
    window->setFixedSize(width, height);
    fill(window, kinds);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    QMainWindow main;
    main.setWindowTitle("Yardstick");
    QMenu* file = main.menuBar()->addMenu("&File");
    file->addAction("&Save");
    file->addAction("Save &As...");
    file->addAction("E&xit");
    QMenu* help = main.menuBar()->addMenu("&Help");
    help->addAction("&Help");
    help->addAction("&About");
    main.statusBar()->addWidget(new QLabel(" Working Directory"));
    main.statusBar()->addWidget(new QLabel);
    auto* tabs = new QTabWidget;
    main.setCentralWidget(tabs);
    main.resize(602, 368);
    QWidget* pages[3];
    for (int i = 0; i < 3; ++i) {
        pages[i] = new QWidget;
        // No layout has sized the page yet, and fill() needs its width and height.
        pages[i]->resize(594, 322);
        tabs->addTab(pages[i], QStringLiteral("Page %1").arg(i));
    }
    fill(pages[0], {{5, group},
                    {11, label},
                    {9, edit},
                    {6, spinner},
                    {1, [](QWidget* p, int) { return comboOf(p, 3, false); }},
                    {1, [](QWidget* p, int) { return new QCheckBox("No text", p); }},
                    {1, toolButton},
                    {2, frame}});
    fill(pages[1], {{4, group},
                    {10, label},
                    {8, edit},
                    {6, spinner},
                    {1, [](QWidget* p, int) { return comboOf(p, 19, false); }},
                    {16, frame},
                    {6, toolButton},
                    {6, frame}});
    fill(pages[2],
         {{1, [](QWidget* p, int) { return new QPlainTextEdit(p); }}, {3, toolButton}, {4, frame}});

    QWidget* about = dialog(&main, 194, 134, {{1, frame}, {4, label}});
    QWidget* connection =
        dialog(&main, 352, 209, {{2, group}, {3, label}, {2, edit}, {1, list}, {2, pushButton}});
    QWidget* font = dialog(
        nullptr, 225, 252,
        {{2, group},
         {3,
          [](QWidget* p, int i) { return new QRadioButton(QStringLiteral("Style %1").arg(i), p); }},
         {2, label},
         {1, [](QWidget* p, int) { return comboOf(p, 15, true); }},
         {14, frame},
         {1, edit},
         {2, toolButton}});
    QWidget* directory = dialog(&main, 291, 224,
                                {{1, label},
                                 {2, frame},
                                 {1, list},
                                 {1, [](QWidget* p, int) { return comboOf(p, 1, false); }},
                                 {3, pushButton}});
    QWidget* makeDirectory =
        dialog(&main, 216, 140, {{2, frame}, {1, label}, {1, edit}, {2, pushButton}});

    FirstFrame watch([] { QCoreApplication::quit(); });
    main.installEventFilter(&watch);
    main.show();
    const int code = QApplication::exec();
    // Has to go while application still exists; the other four are deleted with main.
    delete font;  // the one window without an owner
    (void)about, (void)connection, (void)directory, (void)makeDirectory;
    return code;
}
