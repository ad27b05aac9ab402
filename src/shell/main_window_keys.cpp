// SPDX-License-Identifier: MIT
// The main window from the keyboard: the shortcuts of the commands, named in the tooltips of
// their buttons and in the menus, and the order in which Tab goes through the controls: a
// page's fields, then its buttons, then the command column.
#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QShortcut>

#include "shell/main_window.h"
#include "widgets/color_swatch.h"
#include "widgets/explorer_button.h"
#include "widgets/swatch_grid.h"

namespace quendrix {

namespace {

void chain(const QList<QWidget*>& order) {
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

// The button's caption and its shortcut, as the desktop writes the keys.
void nameShortcut(ExplorerButton* button, const QKeySequence& keys) {
    button->setToolTip(button->text().trimmed() + QStringLiteral(" (") +
                       keys.toString(QKeySequence::NativeText) + QLatin1Char(')'));
}

}  // namespace

void MainWindow::addShortcuts() {
    // The menus show their items' shortcuts themselves.
    helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    saveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // A button's shortcut clicks it, as the mouse does: nothing while it is disabled. The
    // buttons of the page "Slide " are built first when it has not been shown yet.
    struct ButtonKeys {
        QKeySequence keys;
        ExplorerButton* MainWindow::*button;
        bool onSlidePage;
    };
    const ButtonKeys buttons[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_M), &MainWindow::makePageButton, false},
        {QKeySequence(Qt::Key_F5), &MainWindow::testAppletButton, false},
        {QKeySequence(Qt::ALT | Qt::Key_Left), &MainWindow::previousButton, true},
        {QKeySequence(Qt::ALT | Qt::Key_Right), &MainWindow::nextButton, true},
    };
    for (const ButtonKeys& entry : buttons) {
        auto* shortcut = new QShortcut(entry.keys, this);
        const auto member = entry.button;
        const bool onSlidePage = entry.onSlidePage;
        connect(shortcut, &QShortcut::activated, this, [this, member, onSlidePage] {
            if (onSlidePage) ensureSlidePage();
            (this->*member)->click();
        });
        if (!onSlidePage) nameShortcut(this->*member, entry.keys);
    }
}

void MainWindow::chainSlidePageFocus() {
    QList<QWidget*> order = {fontButton,    frameDelayEdit, frameCountEdit, imageEdit,
                             effectBox,     paramEdits[0],  paramEdits[1],  paramEdits[2],
                             paramEdits[3], paramEdits[4],  colourNameEdit};
    QList<QWidget*> grid(swatches.begin(), swatches.end());
    arrangeSwatchGrid(grid, 8);
    order += grid;
    order += {previousButton, nextButton, browseButton};
    chain(order);
    nameShortcut(previousButton, QKeySequence(Qt::ALT | Qt::Key_Left));
    nameShortcut(nextButton, QKeySequence(Qt::ALT | Qt::Key_Right));
}

void MainWindow::chainCommandColumnLast() {
    QWidget* last = fontButton;
    if (slidePageBuilt()) last = browseButton;
    if (htmlPageBuilt()) {
        chain({last, htmlBox, copyButton, saveButton});
        last = saveButton;
    }
    chain({last, makePageButton, testAppletButton, setDirectoryButton, resetAllButton});
}

}  // namespace quendrix
