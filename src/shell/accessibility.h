// The names that screen readers and other assistive tools announce for the controls of the
// six windows.
#pragma once

class QString;

namespace quendrix {

class Application;

// Names every control of the six windows once they are built: a button, check box or radio
// button by its caption, a field, list or drop-down by the text of its label, a spinner like
// its field, a colour swatch by its colour. The parameter fields of the slide page follow
// the captions their labels show for the chosen effect.
void applyAccessibleNames(Application& application);

// A label's caption as the name of the control it labels: without the blanks around it,
// the access-key marks and a closing colon.
QString nameFromCaption(const QString& caption);

}  // namespace quendrix
