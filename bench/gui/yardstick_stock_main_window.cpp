// SPDX-License-Identifier: MIT
// Yardstick (e) of the start-up bench: the program's main window written the plain way.
// Stock widgets of the same kinds and numbers as the main window's, at the same places: a
// tab control of three pages, all three built before the window shows; a command column
// of four flat buttons; a menu bar of three menus; a status bar of two panels; Fusion and
// the desktop font's family at 11 px, as the program sets them. A spinner is a pair of
// arrow tool buttons, a flat picture button a tool button over a sunken frame, a colour
// swatch a sunken frame. It ends once the window's whole first frame is on the screen.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabWidget>
#include <QToolButton>

#include "first_frame.h"

namespace {

// Builds the main window from fixed coordinates and ends with its first frame. at() places a
// widget and hands the pointer back with its own type, so that creating, placing and setting up
// fit in one expression; the small makers rest on it, and the three page builders on them. main()
// sets style and font, then builds the client area, pages, commands, status bar and menu, and
// takes the window's height from the filled menu bar. Coordinates count from the direct parent,
// and siblings made later lie on top, so the order of creation matters where they overlap.
template <typename Widget>
Widget* at(Widget* widget, int x, int y, int width, int height) {
    widget->setGeometry(x, y, width, height);
    return widget;
}

QLabel* label(QWidget* parent, const char* text, int x, int y, int width) {
    return at(new QLabel(QString::fromLatin1(text), parent), x, y, width, 13);
}

QLineEdit* edit(QWidget* parent, const char* text, int x, int y, int width) {
    return at(new QLineEdit(QString::fromLatin1(text), parent), x, y, width, 21);
}

QGroupBox* group(QWidget* parent, const char* title, int x, int y, int width, int height) {
    return at(new QGroupBox(QString::fromLatin1(title), parent), x, y, width, height);
}

QFrame* sunken(QWidget* parent, int x, int y, int width, int height) {
    auto* frame = at(new QFrame(parent), x, y, width, height);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return frame;
}

// As high as an edit() field, so it joins one when x is the field's x plus its width: 112 + 57 =
// 169 on the settings page.
void spinner(QWidget* parent, int x, int y) {
    auto* pair = at(new QWidget(parent), x, y, 12, 21);
    for (const Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
        auto* button = new QToolButton(pair);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        // The up button covers rows 0 to 9 of the pair, the down button rows 10 to 20.
        button->setGeometry(0, arrow == Qt::UpArrow ? 0 : 10, 12, arrow == Qt::UpArrow ? 10 : 11);
    }
}

void button(QWidget* parent, const char* caption, Qt::ToolButtonStyle layout, int x, int y,
            int width, int height) {
    // The frame comes first, so that the button with the same rectangle lies over it and gets the
    // clicks. With auto-raise the button draws no raised border until the pointer is over it,
    // which leaves the sunken edge to the frame.
    sunken(parent, x, y, width, height);
    auto* button = at(new QToolButton(parent), x, y, width, height);
    button->setText(QString::fromLatin1(caption));
    button->setToolButtonStyle(layout);
    button->setAutoRaise(true);
}

QComboBox* combo(QWidget* parent, int items, int x, int y, int width) {
    auto* box = at(new QComboBox(parent), x, y, width, 21);
    for (int i = 0; i < items; ++i) box->addItem(QStringLiteral("Item %1").arg(i + 1));
    return box;
}

void settingsPage(QWidget* page) {
    QGroupBox* settings = group(page, "Applet Settings", 8, 4, 185, 141);
    QGroupBox* link = group(page, "Link", 200, 4, 257, 81);
    QGroupBox* html = group(page, "HTML Page", 200, 88, 257, 97);
    QGroupBox* text = group(page, "Applet Scrolling Text", 8, 192, 449, 81);
    const char* captions[] = {"Applet Width", "Applet Height", "Number of Slides", "Slide Rate"};
    const int tops[] = {24, 48, 88, 112};
    for (int i = 0; i < 4; ++i) {
        // The caption is a child of the group, but the field and the spinner belong to the page,
        // so they count from different corners. With the group at 8, 4 the first caption lands at
        // 24, 28 on the page and its field at 112, 24. The group was made earlier and so lies
        // under the field.
        label(settings, captions[i], 16, tops[i], 81);
        edit(page, "1", 112, tops[i], 57);
        spinner(page, 169, tops[i]);
    }
    label(link, "If the Applet is clicked go to page:", 8, 16, 241);
    edit(link, "", 8, 40, 241);
    label(html, "Title of page", 16, 16, 217);
    edit(html, "Sample ", 8, 32, 241);
    label(html, "Align Applet", 24, 67, 65);
    // The first item added to an empty box becomes the current one; -1 clears that, so the box
    // starts without a choice.
    combo(html, 3, 112, 64, 113)->setCurrentIndex(-1);
    at(new QCheckBox(QStringLiteral("No text"), text), 16, 24, 73, 17)->setChecked(true);
    label(text, "Text Scroll Speed", 120, 24, 84);
    edit(text, "0", 224, 20, 57);
    spinner(text, 281, 20);
    button(text, "Font", Qt::ToolButtonTextBesideIcon, 336, 18, 89, 25);
    edit(text, "place your message here", 16, 48, 425);
}

void slidePage(QWidget* page) {
    QGroupBox* shown = group(page, "Slide Displayed", 8, 5, 185, 107);
    QGroupBox* parameters = group(page, "Parameters", 8, 116, 185, 157);
    QGroupBox* general = group(page, "General", 208, 5, 249, 157);
    QGroupBox* colours = group(page, "Background Color", 208, 168, 249, 105);
    label(shown, "Current Slide Info Displayed", 8, 20, 169);
    label(shown, "1", 8, 36, 169);
    button(shown, "Previous", Qt::ToolButtonTextUnderIcon, 39, 57, 50, 40);
    button(shown, "Next", Qt::ToolButtonTextUnderIcon, 95, 57, 50, 40);
    for (int i = 0; i < 5; ++i) {
        // The tops run from 24 to 120; the last field ends at 141, inside the group's height of
        // 157.
        const int top = 24 + 24 * i;
        // Hidden once made, so it costs its construction but is not painted.
        label(parameters, "misc param", 8, top + 5, 89)->hide();
        edit(parameters, "1", 96, top, 57)->setEnabled(false);
        spinner(parameters, 153, top);
    }
    label(general, "Frame Rate", 40, 24, 81);
    edit(general, "1", 168, 16, 57);
    spinner(general, 225, 16);
    label(general, "Number of Frames", 40, 48, 97);
    edit(general, "1", 168, 40, 57);
    spinner(general, 225, 40);
    label(general, "Background Image", 8, 72, 233);
    button(general, "Browse", Qt::ToolButtonTextBesideIcon, 17, 93, 72, 25);
    edit(general, "", 104, 95, 129);
    label(general, "Effect", 16, 131, 73);
    combo(general, 19, 104, 128, 129);
    // Two rows of eight: n = 9 is column 1 of the second row, at x 56 and y 48.
    for (int n = 0; n < 16; ++n) sunken(colours, 32 + 24 * (n % 8), n < 8 ? 21 : 48, 20, 20);
    label(colours, "Current Color", 56, 78, 65);
    edit(colours, "Black", 128, 75, 73)->setReadOnly(true);
}

void htmlPage(QWidget* page) {
    label(page, "Copy the following HTML code and paste it on your page.", 8, 16, 273);
    button(page, "Copy ", Qt::ToolButtonTextBesideIcon, 288, 8, 81, 25);
    button(page, "Save", Qt::ToolButtonTextBesideIcon, 376, 8, 81, 25);
    auto* box = at(new QPlainTextEdit(page), 8, 40, 449, 241);
    box->setReadOnly(true);
    // Without wrapping, a long line stays one line and the box scrolls sideways.
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void menu(QMainWindow& window) {
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Save"));
    file->addAction(QStringLiteral("Save As..."));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"));
    QMenu* options = window.menuBar()->addMenu(QStringLiteral("&Options"));
    options->addAction(QStringLiteral("Play in today's &browsers"))->setCheckable(true);
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Help"));
    help->addSeparator();
    help->addAction(QStringLiteral("About"));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Style and font are set before the first widget exists, so that none has to be restyled or
    // measured again later.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Just the family comes from the desktop; the size is set in pixels, so the desktop's point
    // size has no part in it.
    QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    font.setPixelSize(11);
    QApplication::setFont(font);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Yardstick"));
    auto* client = new QWidget;
    // 349 is the lower edge of the status bar below: its top, 330, plus its height, 19.
    client->setFixedSize(602, 349);
    window.setCentralWidget(client);
    at(new QFrame(client), 1, 0, 600, 2)->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* tabs = at(new QTabWidget(client), 8, 8, 473, 313);
    const char* titles[] = {"Settings", "Slide ", "HTML"};
    // Must keep the order of titles, because one index picks both.
    void (*const builders[])(QWidget*) = {settingsPage, slidePage, htmlPage};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget;
        // A page can be filled before the tab control has sized it, since the builders place their
        // widgets by fixed numbers. addTab() then makes the page part of the tab control, which
        // deletes it.
        builders[i](page);
        tabs->addTab(page, QString::fromLatin1(titles[i]));
    }
    at(new QFrame(client), 488, 26, 105, 295)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QGroupBox* commands = group(client, "", 496, 36, 89, 277);
    const char* captions[] = {"Make HTML", "Test Applet", "Set Directory", "Reset All"};
    // The steps are uneven, with a wider gap before the last button, which ends at 224 + 41 = 265
    // inside the group's 277.
    const int tops[] = {16, 64, 112, 224};
    for (int i = 0; i < 4; ++i)
        button(commands, captions[i], Qt::ToolButtonTextUnderIcon, 8, tops[i], 73, 41);
    // A child of the client area and not the window's own status bar, so its height is already
    // within the 349.
    auto* status = at(new QStatusBar(client), 0, 330, 602, 19);
    status->setSizeGripEnabled(false);
    for (const int width : {100, 350}) {
        // The width also picks the text: the panel 100 wide gets the caption, the one 350 wide
        // stays empty.
        auto* panel =
            new QLabel(width == 100 ? QStringLiteral(" Working Directory") : QString(), status);
        panel->setFixedWidth(width);
        status->addWidget(panel);
    }
    menu(window);
    // The menus must be in place before this line, since the size hint depends on them. With a
    // hint of 22 the window becomes 371 high.
    window.setFixedSize(602, 349 + window.menuBar()->sizeHint().height());

    FirstFrame watch([] { QCoreApplication::quit(); });
    // Has to come before show(), so that the filter sees the window's events from the first one
    // on.
    window.installEventFilter(&watch);
    window.show();
    return QApplication::exec();
}
