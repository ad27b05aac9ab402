// SPDX-License-Identifier: MIT
// The names that screen readers announce for the main window's controls, given again as
// its pages are built. The parameter fields follow the captions their labels show for the
// chosen effect.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "shell/main_window.h"
#include "widgets/accessible_names.h"
#include "widgets/up_down.h"

namespace quendrix {

void MainWindow::nameControls() {
    std::vector<Labelled> labelled = {
        {widthEdit, widthLabel},
        {heightEdit, heightLabel},
        {slideCountEdit, slideCountLabel},
        {slideRateEdit, slideRateLabel},
        {linkEdit, linkLabel},
        {pageTitleEdit, pageTitleLabel},
        {alignmentBox, alignmentLabel},
        {scrollSpeedEdit, scrollSpeedLabel},
    };
    if (htmlPageBuilt()) labelled.emplace_back(htmlBox, htmlHintLabel);
    if (slidePageBuilt()) {
        labelled.insert(labelled.end(), {
                                            {frameDelayEdit, frameDelayLabel},
                                            {frameCountEdit, frameCountLabel},
                                            {imageEdit, imageLabel},
                                            {effectBox, effectLabel},
                                            {colourNameEdit, colourLabel},
                                        });
    }
    nameWindow(this, labelled,
               {
                   // The message has no label of its own: its frame's title says what it is.
                   {messageEdit, "Applet Scrolling Text"},
                   {pages, "Pages"},
               });
    std::vector<SwatchName> colours;
    for (const SlideColor& colour : SlideColors()) colours.emplace_back(colour.swatch, colour.name);
    nameSwatches(this, colours);
    for (QMenu* menu : {fileMenu, optionsMenu, helpMenu})
        menu->setAccessibleName(nameFromCaption(menu->title()));
    if (!slidePageBuilt()) return;
    for (std::size_t i = 0; i < ParamCount; ++i) paramLabels[i]->setBuddy(paramEdits[i]);
    nameParameterFields();
}

// A parameter field is named by the caption its label shows for the effect; a field the
// effect leaves unused has its label hidden and goes by its number.
void MainWindow::nameParameterFields() {
    for (std::size_t i = 0; i < ParamCount; ++i) {
        const QLabel* label = paramLabels[i];
        const QString name = label->isHidden() ? QStringLiteral("Parameter %1").arg(i + 1)
                                               : nameFromCaption(label->text());
        paramEdits[i]->setAccessibleName(name);
        nameSpinner(paramSpinners[i], name);
    }
}

}  // namespace quendrix
