// SPDX-License-Identifier: MIT
// A square of one colour in a lowered 20x20 frame; a click chooses the colour, and so do
// Space and Enter while it has the keyboard focus, which it takes by Tab.
#pragma once

#include <QColor>

#include "widgets/clickable_label.h"

namespace quendrix {

class ColorSwatch : public ClickableLabel {
    Q_OBJECT
public:
    // A lowered frame of 20x20; the 17x18 square of the colour lies one pixel inside it.
    // The window places the frame one pixel up and left of where the square belongs.
    ColorSwatch(const QColor& color, QWidget* parent);
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

}  // namespace quendrix
