// The names that screen readers and other assistive tools announce for the controls of the
// six windows.
#pragma once

class QString;

namespace quendrix {

class Application;
class TAboutWindow;
class Tconnection_window;
class Tfont_window;
class TDirectoryWindow;
class TmakeDirectoryWindow;
class Tmain_window;

// Names the controls of a window once they are built: a button, check box or radio
// button by its caption, a field, list or drop-down by the text of its label, a spinner like
// its field, a colour swatch by its colour. The parameter fields of the slide page follow
// the captions their labels show for the chosen effect. The windows that start hidden are
// named as their controls are built; for the application, only the main window is named.
void applyAccessibleNames(Application& application);
void applyAccessibleNames(TAboutWindow& window);
void applyAccessibleNames(Tconnection_window& window);
void applyAccessibleNames(Tfont_window& window);
void applyAccessibleNames(TDirectoryWindow& window);
void applyAccessibleNames(TmakeDirectoryWindow& window);
void applyAccessibleNames(Tmain_window& window);

// A label's caption as the name of the control it labels: without the blanks around it,
// the access-key marks and a closing colon.
QString nameFromCaption(const QString& caption);

}  // namespace quendrix
