// SPDX-License-Identifier: MIT
// A grid of colour swatches worked from the keyboard: Tab goes through them in reading
// order, and the arrow keys move the focus to the neighbouring swatch without choosing it.
#pragma once

#include <QList>

class QWidget;

namespace quendrix {

// cells in reading order (the first row left to right, then the next), columns to a row.
// Left and Right move to the previous and next cell in that order, so they pass from the
// end of a row to the next row; Up and Down move to the cell above and below. At the edge
// of the grid the focus stays. A cell that is hidden or disabled is passed over.
void arrangeSwatchGrid(const QList<QWidget*>& cells, int columns);

}  // namespace quendrix
