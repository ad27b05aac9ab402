// The menu bar's overflow button: Qt makes it, with its picture, as the bar is made, though
// the main window's menu always fits and the button is never shown. The picture is left
// out until the button first shows.
#pragma once

class QMenuBar;

namespace quendrix {

// Puts the program's style behind one that gives a menu bar's overflow button no picture
// as the bar is made; the style is otherwise the same. Once only: again does nothing.
void leaveOutMenuBarOverflowPicture();

// The bar's overflow button takes its picture from the style when it is first shown.
void pictureOverflowButtonWhenShown(QMenuBar* bar);

}  // namespace quendrix
