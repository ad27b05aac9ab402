// SPDX-License-Identifier: MIT
// The keyboard focus drawn by the program itself, the same at every scale and in light and
// dark palettes: the styles draw no focus for flat buttons, and none at all for a square of
// colour.
#pragma once

#include <QRect>

class QPainter;
class QPalette;
class QWidget;

namespace quendrix {

// One ring one device-independent pixel wide along the inside of rect, in the palette's
// highlight colour. With twoTone a second ring just inside it, in the highlighted text's
// colour: one of the two stands out on any colour the ring lies over.
void drawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette,
                    bool twoTone = false);

// Draws the two-toned ring inset by inset pixels over the widget's own painting while the
// widget has the keyboard focus. The widget's class is left as it is: the ring is painted by
// a watcher after each of the widget's own paints.
void showFocusFrame(QWidget* widget, int inset);

}  // namespace quendrix
