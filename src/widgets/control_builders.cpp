// SPDX-License-Identifier: MIT
#include "widgets/control_builders.h"

#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <limits>

#include "widgets/caption_fit.h"
#include "widgets/color_swatch.h"
#include "widgets/single_line_validator.h"

namespace quendrix {

// Builds the controls of fixed layouts and sets up a window's frame, size and position. The
// builders create each control as a child of the given parent, which then owns it, and send it
// through placed() for its name and rectangle. Labels and push buttons get their geometry first,
// since their fonts are then shrunk to fit it. Window placement is separate: centreOnScreen works
// from the size the window already has, so fixAndCentre sets that size beforehand.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  Align align) {
    auto* label = placed(new QLabel(text, parent), name, place);
    label->setAlignment((align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignVCenter);
    // The rectangle stays as laid out; a caption that needs more room gets a smaller font.
    fitLabelCaptions(label);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, const QRect& place,
                    int maxLength) {
    auto* edit = placed(new QLineEdit(parent), name, place);
    // Qt's default limit of 32767 would be a limit too: "no limit" means none.
    edit->setMaxLength(maxLength > 0 ? maxLength : std::numeric_limits<int>::max());
    keepSingleLine(edit);
    // Set after the limit, so a starting text longer than a positive maxLength is cut to it.
    edit->setText(text);
    return edit;
}

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title, const QRect& place) {
    return placed(new QGroupBox(title, parent), name, place);
}

QFrame* makeBevel(QWidget* parent, const char* name, const QRect& place) {
    auto* bevel = placed(new QFrame(parent), name, place);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(1);
    return bevel;
}

QPushButton* makePushButton(QWidget* parent, const char* name, const QString& caption,
                            const QRect& place) {
    auto* button = placed(new QPushButton(caption, parent), name, place);
    // Neither button of these dialogs answers Enter on its own.
    button->setAutoDefault(false);
    // The caption fits the part of the button inside its frame.
    QStyleOptionButton option;
    // Copies the button's rectangle, font metrics and state into the option, so the style measures
    // this button at its placed size.
    option.initFrom(button);
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFont fitted =
        fontFittingCaptions(button->font(), {caption}, room.width(), room.height());
    // A caption that already fits sets no font of its own, so the button goes on inheriting its
    // parent's.
    if (fitted != button->font()) button->setFont(fitted);
    return button;
}

ExplorerButton* makeExplorerButton(QWidget* parent, const char* name, const QString& caption,
                                   ButtonPicture picture, Qt::ToolButtonStyle layout,
                                   const QRect& place) {
    // The bevel gets its own object name: "open" gives "open_bevel".
    const QByteArray bevelName = QByteArray(name) + "_bevel";
    makeBevel(parent, bevelName.constData(), place);
    // Created after its bevel, so it lies above it.
    return placed(new ExplorerButton(caption, picture, layout, parent), name, place);
}

ColorSwatch* makeSwatch(QWidget* parent, std::string_view name, Rgb rgb, int left, int top) {
    auto* swatch = new ColorSwatch(QColor(rgb.red, rgb.green, rgb.blue), parent);
    // A string_view need not end in a zero byte, which placed() relies on; the copy adds one.
    const QByteArray objectName(name.data(), static_cast<qsizetype>(name.size()));
    // The 17x18 square lies one pixel inside its 20x20 frame.
    return placed(swatch, objectName.constData(), {left - 1, top - 1, 20, 20});
}

// Links neighbours pairwise: {a, b, c} sets a before b, then b before c. An empty or one-element
// list changes nothing.
void chainFocus(std::initializer_list<QWidget*> order) {
    QWidget* previous = nullptr;
    for (QWidget* widget : order) {
        if (previous != nullptr) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// CustomizeWindowHint drops the default title bar hints, so just the boxes listed here are asked
// for.
Qt::WindowFlags mainWindowFrame() {
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

Qt::WindowFlags dialogFrame() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

void fixAndCentre(QWidget* window, int clientWidth, int clientHeight) {
    window->setFixedSize(clientWidth, clientHeight);
    centreOnScreen(window);
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    // With no screen at all the window stays where it is.
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    // The available area's origin is added because a second screen need not start at 0, 0. An area
    // 1920 wide at x 1920 puts a 400 wide window at 1920 + 760 = 2680.
    window->move(available.x() + (available.width() - size.width()) / 2,
                 available.y() + (available.height() - size.height()) / 2);
}

}  // namespace quendrix
