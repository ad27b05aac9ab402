// SPDX-License-Identifier: MIT
// Small builders for the windows' fixed layouts: every control gets its object name (the name
// the program and the scenario driver know it by) and its exact place in its parent.
#pragma once

#include <QRect>
#include <QString>
#include <Qt>
#include <initializer_list>
#include <string_view>

#include "project/colors.h"
#include "widgets/explorer_button.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace quendrix {

class ColorSwatch;

template <typename Widget>
Widget* placed(Widget* widget, const char* name, const QRect& place) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

enum class Align { Left, Centre };

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  Align align = Align::Left);

// maxLength 0: no limit on what may be typed.
QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, const QRect& place,
                    int maxLength = 0);

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title, const QRect& place);

// A lowered frame: the bevels of the dialogs and the beds of the flat buttons.
QFrame* makeBevel(QWidget* parent, const char* name, const QRect& place);

QPushButton* makePushButton(QWidget* parent, const char* name, const QString& caption,
                            const QRect& place);

// A flat picture button lying on a lowered bevel of exactly its own rectangle.
ExplorerButton* makeExplorerButton(QWidget* parent, const char* name, const QString& caption,
                                   ButtonPicture picture, Qt::ToolButtonStyle layout,
                                   const QRect& place);

// A colour swatch named by its colour table entry, its square of colour at left, top.
ColorSwatch* makeSwatch(QWidget* parent, std::string_view name, Rgb rgb, int left, int top);

// The keyboard focus goes through the controls in this order.
void chainFocus(std::initializer_list<QWidget*> order);

// Window frames: the main window's (close and minimise boxes, no maximise box) and the
// dialogs' (close box only). Both are fixed in size.
Qt::WindowFlags mainWindowFrame();
Qt::WindowFlags dialogFrame();

// Fixes the window's client area and puts the window in the middle of its screen.
void fixAndCentre(QWidget* window, int clientWidth, int clientHeight);
// Puts the window, at its present size, in the middle of its screen.
void centreOnScreen(QWidget* window);

}  // namespace quendrix
