// SPDX-License-Identifier: MIT
// The program's own icon, drawn by the program in every size: the same picture as the
// desktop's icon file data/quendrix.svg, without reading that file.
#pragma once

#include <QIcon>

class QPainter;

namespace quendrix {

// The icon in the sizes that title bars, task bars and window switchers ask for.
QIcon programIcon();

// Makes the program's icon the icon of every window.
void applyProgramIcon();

// Draws the picture into the square (0, 0, side, side) of the painter.
void drawProgramPicture(QPainter& painter, qreal side);

}  // namespace quendrix
