// A control's font that its text takes only once the text is needed: the control has the
// font at once (font() answers it), but laying its text out anew in it, which loads the
// font, waits until the control is first shown or filled.
#pragma once

#include <QFont>

class QWidget;

namespace quendrix {

// Gives control the font; it lays its text out in it when first shown or at
// applyFontWhenNeeded, whichever comes first.
void setFontWhenNeeded(QWidget* control, const QFont& font);

// Lays the control's text out in the font that setFontWhenNeeded gave it, if it has not yet.
void applyFontWhenNeeded(QWidget* control);

}  // namespace quendrix
