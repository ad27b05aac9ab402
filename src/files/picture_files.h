// SPDX-License-Identifier: MIT
// Pictures as the slides take them: the file dialogs that choose them, which files count as
// pictures when dropped, and what the Slide page tells of the picture a slide holds.
#pragma once

#include <QSize>
#include <QString>
#include <optional>
#include <string>

#include "services/services.h"

namespace quendrix {

// The picture types a browser shows, as the dialogs' first filter gives them.
extern const char* const PictureFilter;  // "Pictures (*.png *.jpg ...)"

// Add Pictures: the picture types first, then every file; several files that exist.
FileDialogSettings addPicturesDialogSettings();
// Browse: the picture types first, then the filters of old; one file that exists.
FileDialogSettings browseDialogSettings();

// Whether the name ends in one of the picture types (in either case), as a drop takes it.
bool hasPictureSuffix(const std::string& path);

// The picture's width and height in pixels, read from its header without decoding it;
// nothing when there is no such file or it is no picture that can be read.
std::optional<QSize> pictureSize(const std::string& path);

// The tooltip of the picture field: the slide's picture name, its size, and how the applet
// of appletWidth x appletHeight (the fields' texts) shows a picture of another size. Empty
// when the slide has no picture.
QString pictureToolTip(const std::string& name, const std::string& path,
                       const std::string& appletWidth, const std::string& appletHeight);

}  // namespace quendrix
