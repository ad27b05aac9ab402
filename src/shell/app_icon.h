// The program's own icon, drawn from the picture built into the program.
#pragma once

#include <QIcon>

namespace quendrix {

// The icon in the sizes that title bars, task bars and window switchers ask for. Empty when
// the picture cannot be read.
QIcon programIcon();

// Makes the program's icon the icon of every window.
void applyProgramIcon();

}  // namespace quendrix
