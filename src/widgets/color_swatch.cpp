// SPDX-License-Identifier: MIT
#include "widgets/color_swatch.h"

#include <QPainter>

#include "widgets/focus_frame.h"
#include "widgets/keyboard_click.h"

namespace quendrix {

ColorSwatch::ColorSwatch(const QColor& color, QWidget* parent)
    : ClickableLabel(parent), color_(color) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    resize(20, 20);
    clickOnKeys(this, [this] { click(); });
    // Over the square's edge, inside the frame: nothing around the swatch moves.
    showFocusFrame(this, 1);
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
    // The frame: a swatch has no text to draw.
    ClickableLabel::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRect(1, 1, 17, 18), color_);
}

}  // namespace quendrix
