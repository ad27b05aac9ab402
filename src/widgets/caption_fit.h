// SPDX-License-Identifier: MIT
// Captions that fit their rectangles: the fixed layout gives every caption a width, and the
// font is made smaller, never the rectangle wider, where a caption needs more.
#pragma once

#include <QFont>
#include <QStringList>

class QLabel;
class QWidget;

namespace quendrix {

// The width a caption takes on the screen in the font: its advance or, where a glyph's ink
// reaches further, its ink. Trailing blanks take room but show nothing, so they count not.
int captionWidth(const QFont& font, const QString& caption);

// The font at the largest pixel size, at most its own, at which every caption is at most
// width wide and its ink, centred, inside height (height 0: any). Never below a floor that
// stays readable.
QFont fontFittingCaptions(const QFont& font, const QStringList& captions, int width,
                          int height = 0);

// Gives the label the largest font, at most its present one, at which its own caption and
// every one in later (the captions the label shows later on) fit room pixels (its width
// when room is 0), and their ink fits the label's height.
void fitLabelCaptions(QLabel* label, const QStringList& later = {}, int room = 0);

// Labels side by side in one parent get one size, the smallest that any of them needed, so
// that a column of captions does not mix sizes. For root and every control inside it.
void evenLabelFonts(QWidget* root);

}  // namespace quendrix
