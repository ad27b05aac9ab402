// SPDX-License-Identifier: MIT
// The names that screen readers and other assistive tools announce for a window's controls:
// a button, check box or radio button by its caption, a field, list or drop-down by the
// text of its label, a spinner like its field, a link by its text, a colour swatch by its
// colour. Each window names its controls with these once they are built.
#pragma once

#include <QString>
#include <string_view>
#include <utility>
#include <vector>

class QLabel;
class QWidget;

namespace quendrix {

class UpDown;

// A control and the label that says what it is.
using Labelled = std::pair<QWidget*, QLabel*>;
// A control and its name, for a control without a label.
using Named = std::pair<QWidget*, const char*>;
// A colour swatch's objectName and the colour it shows.
using SwatchName = std::pair<std::string_view, std::string_view>;

// Names the window's own controls (not those of the windows kept above it).
void nameWindow(QWidget* window, const std::vector<Labelled>& labelled,
                const std::vector<Named>& named);
// Names each swatch of the window by its colour.
void nameSwatches(QWidget* window, const std::vector<SwatchName>& colours);
// A spinner and its two arrows, which a screen reader reaches one by one.
void nameSpinner(UpDown* spinner, const QString& name);

// A label's caption as the name of the control it labels: without the blanks around it,
// the access-key marks and a closing colon.
QString nameFromCaption(const QString& caption);

}  // namespace quendrix
