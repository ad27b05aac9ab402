// SPDX-License-Identifier: MIT
#include "shell/look_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace quendrix {

// Paints as Fusion does, except that drawPrimitive draws the frames of status bar items itself;
// both functions below it make a new style object on each call.
LookStyle::LookStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void LookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameStatusBarItem) {
        // Each panel of the status bar is one lowered field, as the layout draws it.
        const QRect frame = option->rect.adjusted(0, 0, -1, -1);
        painter->save();
        painter->setPen(option->palette.color(QPalette::Dark));
        // A 100 by 20 rect at (0, 0) gets its edges at x 0 and 98, y 0 and 18.
        painter->drawLine(frame.topLeft(), frame.topRight());
        painter->drawLine(frame.topLeft(), frame.bottomLeft());
        // Drawn second, the light edges take both corners shared with the dark ones.
        painter->setPen(option->palette.color(QPalette::Light));
        painter->drawLine(frame.bottomLeft(), frame.bottomRight());
        painter->drawLine(frame.topRight(), frame.bottomRight());
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QStyle* createLookStyle() {
    return new LookStyle;
}

QStyle* createStyleLikeApplication() {
    const QStyle* current = QApplication::style();
    // Made anew by name, a LookStyle would lose its own frames, so its type is checked first.
    if (current == nullptr || dynamic_cast<const LookStyle*>(current) != nullptr)
        return createLookStyle();
    return QStyleFactory::create(current->name());
}

}  // namespace quendrix
