// SPDX-License-Identifier: MIT
#include "services/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "services/message_box_watch.h"

namespace quendrix {

namespace {

// exec() runs a nested loop in which the program's timers go on firing, as they must while
// a box waits. Texts are shown as plain text: an error message can quote what the user
// typed, which must not be read as markup.
QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& caption,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) {
    const OpenMessageBox open;
    QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void QtMessageBoxes::message(const QString& caption, const QString& text) {
    showBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtMessageBoxes::information(const QString& caption, const QString& text) {
    showBox(QMessageBox::Information, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtMessageBoxes::question(const QString& caption, const QString& text) {
    return showBox(QMessageBox::Information, caption, text, QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Yes) == QMessageBox::Yes;
}

Answer QtMessageBoxes::ask(const QString& caption, const QString& text, bool withCancel,
                           Answer defaultAnswer) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel) buttons |= QMessageBox::Cancel;
    QMessageBox::StandardButton preferred = QMessageBox::Yes;
    if (defaultAnswer == Answer::No) preferred = QMessageBox::No;
    if (defaultAnswer == Answer::Cancel && withCancel) preferred = QMessageBox::Cancel;
    // The box's close button and Escape press Cancel when there is one, else No.
    switch (showBox(QMessageBox::Information, caption, text, buttons, preferred)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return withCancel ? Answer::Cancel : Answer::No;
    }
}

void QtMessageBoxes::error(const QString& caption, const QString& text) {
    showBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace quendrix
