// SPDX-License-Identifier: MIT
// The program's own pictures, drawn with vector strokes so that they stay crisp at every
// device pixel ratio: the flat buttons' pictures and the directory list's folders.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "widgets/explorer_button.h"

namespace quendrix {

// The picture at size x size device-independent pixels, rendered for the given device pixel
// ratio. The quiet form is a paler, desaturated copy of the lively one. ButtonPicture::None
// gives a null pixmap.
QPixmap renderButtonPicture(ButtonPicture picture, int size, qreal devicePixelRatio, bool lively);

// The same picture, drawn once per size, ratio and form and then shared by every button.
QPixmap buttonPicturePixmap(ButtonPicture picture, int size, qreal devicePixelRatio, bool lively);

// The picture as an icon of the sizes the buttons use (16 and 20), each pixmap drawn when it
// is first asked for, at the device pixel ratio asked for.
QIcon buttonPictureIcon(ButtonPicture picture, bool lively);

// A folder of the directory list, open (the open folder and its parents) or closed, 16
// pixels, drawn when first painted.
QIcon folderIcon(bool open);

// The quiet form of a lively picture: grey, lighter and a little transparent.
QImage quietImage(const QImage& lively);

}  // namespace quendrix
