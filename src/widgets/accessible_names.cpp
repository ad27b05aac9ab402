// SPDX-License-Identifier: MIT
#include "widgets/accessible_names.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "widgets/clickable_label.h"
#include "widgets/color_swatch.h"
#include "widgets/up_down.h"

namespace quendrix {

namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Only the window's own controls: the windows kept on top are children of the main window.
template <typename Widget>
std::vector<Widget*> ownControls(QWidget* window) {
    std::vector<Widget*> own;
    for (Widget* control : window->findChildren<Widget*>())
        if (control->window() == window) own.push_back(control);
    return own;
}

}  // namespace

void nameSpinner(UpDown* spinner, const QString& name) {
    spinner->setAccessibleName(name);
    const auto arrows = spinner->findChildren<QToolButton*>();
    for (QToolButton* arrow : arrows)
        arrow->setAccessibleName(name + (arrow->arrowType() == Qt::UpArrow
                                             ? QStringLiteral(" up")
                                             : QStringLiteral(" down")));
}

void nameWindow(QWidget* window, const std::vector<Labelled>& labelled,
                const std::vector<Named>& named) {
    for (const auto& [control, label] : labelled) {
        control->setAccessibleName(nameFromCaption(label->text()));
        // The label of a field beside it in the same frame is also announced as its label.
        // No caption has an access key, so this adds no shortcut.
        if (label->parentWidget() == control->parentWidget()) label->setBuddy(control);
    }
    for (const auto& [control, name] : named) control->setAccessibleName(QString::fromUtf8(name));
    for (QAbstractButton* button : ownControls<QAbstractButton>(window))
        if (button->accessibleName().isEmpty() && !button->text().trimmed().isEmpty())
            button->setAccessibleName(nameFromCaption(button->text()));
    for (UpDown* spinner : ownControls<UpDown>(window))
        nameSpinner(spinner, spinner->associate()->accessibleName());
    // A swatch is named by its colour, not by its (empty) text.
    for (ClickableLabel* link : ownControls<ClickableLabel>(window))
        if (qobject_cast<ColorSwatch*>(link) == nullptr)
            link->setAccessibleName(link->text().trimmed());
}

void nameSwatches(QWidget* window, const std::vector<SwatchName>& colours) {
    for (const auto& [swatchName, colourName] : colours)
        for (ColorSwatch* swatch : ownControls<ColorSwatch>(window))
            if (swatch->objectName() == fromView(swatchName))
                swatch->setAccessibleName(fromView(colourName));
}

QString nameFromCaption(const QString& caption) {
    QString name = caption;
    // "&&" is a literal ampersand; a single one marks the access key.
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    name.remove(u'&');
    name.replace(u'\x01', u'&');
    name = name.trimmed();
    if (name.endsWith(u':')) name.chop(1);
    return name.trimmed();
}

}  // namespace quendrix
