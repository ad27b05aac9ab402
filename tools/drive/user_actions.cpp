// SPDX-License-Identifier: MIT
#include "user_actions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "transcript.h"
#include "widgets/clickable_label.h"
#include "widgets/color_swatch.h"
#include "widgets/up_down.h"

namespace quendrix::drive {

namespace {

// Carries out user actions on Qt controls by sending key and drag events or by calling the
// widgets' own methods and signals. typeText and pressKey find the widget that takes the keys,
// then send it each Keystroke as a press and a release, with the caller's settle run between the
// two. The other actions cast the control's object to the kinds they know. Where no kind fits,
// refuse prints the reason to the transcript and the action returns false.
struct Keystroke {
    int key;
    QString text;
};

// The key that types this character, as a keyboard reports it.
Keystroke keystrokeFor(char32_t character) {
    const QString text = QString::fromUcs4(&character, 1);
    switch (character) {
        case '\n':
        case '\r':
            // Both line breaks become the Return key, whose text in Qt is "\r", so a "\n" in a
            // script acts like pressing Return.
            return {Qt::Key_Return, QStringLiteral("\r")};
        case '\t':
            return {Qt::Key_Tab, text};
        case '\b':
            return {Qt::Key_Backspace, text};
        case 0x1B:
            return {Qt::Key_Escape, text};
        case 0x7F:
            return {Qt::Key_Delete, text};
        default:
            break;
    }
    // Qt's key codes for the printable characters up to 0xFF are the characters
    // themselves, letters in their capital form.
    if (character >= 0x20 && character <= 0xFF && character != 0x7F)
        return {static_cast<int>(QChar(static_cast<char16_t>(character)).toUpper().unicode()),
                text};
    // Other characters, such as those above 0xFF, get no key code; the text alone carries them to
    // the widget.
    return {Qt::Key_unknown, text};
}

// The text a key types when pressed on its own.
QString textOfKey(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QStringLiteral("\r");
        case Qt::Key_Tab:
            return QStringLiteral("\t");
        case Qt::Key_Backspace:
            return QStringLiteral("\b");
        case Qt::Key_Escape:
            return QStringLiteral("\x1b");
        case Qt::Key_Delete:
            return QStringLiteral("\x7f");
        default:
            break;
    }
    // Key codes of letters are their capitals, so 0x41 types "a", as it does with no Shift held.
    // Keys outside this range, such as the arrows, type no text.
    if (key >= 0x20 && key <= 0x7E) return QChar(key).toLower();
    return {};
}

// Where the keys of this control go: the edit of an editable combo box, else the widget
// that takes its focus.
QWidget* keyTarget(const Control& control) {
    // An object that is no widget, a QAction for instance, gives null here, and the callers refuse
    // it.
    auto* widget = qobject_cast<QWidget*>(control.object);
    if (!widget) return nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        return combo->lineEdit();
    while (widget->focusProxy()) widget = widget->focusProxy();
    return widget;
}

QLineEdit* lineEditOf(const Control& control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control.object)) return edit;
    // Null for a combo box that is not editable, which setText then refuses like any control
    // without text.
    if (auto* combo = qobject_cast<QComboBox*>(control.object)) return combo->lineEdit();
    return nullptr;
}

void sendKey(QWidget* target, const Keystroke& stroke, const Settle& settle) {
    QKeyEvent press(QEvent::KeyPress, stroke.key, Qt::NoModifier, stroke.text);
    QApplication::sendEvent(target, &press);
    // Lets whatever the press posted be handled before the release arrives.
    settle();
    QKeyEvent release(QEvent::KeyRelease, stroke.key, Qt::NoModifier, stroke.text);
    QApplication::sendEvent(target, &release);
}

void refuse(const Control& control, const char* why) {
    Transcript::print("! " + control.name + ' ' + why);
}

}  // namespace

bool typeText(const Control& control, const QByteArray& text, const Settle& settle) {
    QWidget* target = keyTarget(control);
    if (!target) {
        refuse(control, "takes no keys");
        return false;
    }
    target->setFocus(Qt::OtherFocusReason);
    // Puts the cursor at the end with nothing selected, so the typed characters are appended
    // instead of replacing a selection.
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->end(false);
    // Goes by code points, so a character outside the 16-bit range is one keystroke and not two
    // surrogate halves.
    for (const char32_t character : QString::fromUtf8(text).toUcs4()) {
        sendKey(target, keystrokeFor(character), settle);
        settle();
    }
    return true;
}

bool setText(const Control& control, const QByteArray& text) {
    QLineEdit* edit = lineEditOf(control);
    if (!edit) {
        refuse(control, "has no text to set");
        return false;
    }
    // The insert below replaces the selection, so an empty text clears the field.
    edit->selectAll();
    // A read-only field lets the user select its text but not paste over it.
    if (edit->isReadOnly()) return true;
    // One edit over the whole text, as pasting over a selection of all of it is.
    edit->insert(QString::fromUtf8(text));
    return true;
}

bool pressKey(const Control& control, int key, const Settle& settle) {
    QWidget* target = keyTarget(control);
    if (!target) {
        refuse(control, "takes no keys");
        return false;
    }
    target->setFocus(Qt::OtherFocusReason);
    sendKey(target, {key, textOfKey(key)}, settle);
    return true;
}

bool spin(const Control& control, bool up) {
    auto* spinner = qobject_cast<UpDown*>(control.object);
    if (!spinner) {
        refuse(control, "is not a spinner");
        return false;
    }
    // The result tells only that the control is a spinner, not whether its value moved.
    if (up)
        spinner->stepUp();
    else
        spinner->stepDown();
    return true;
}

bool pick(const Control& control, int index) {
    if (auto* combo = qobject_cast<QComboBox*>(control.object)) {
        // Items count from 0: with three items, 3 is refused before anything in the combo box
        // changes.
        if (index >= combo->count()) {
            refuse(control, ("has no item " + QByteArray::number(index)).constData());
            return false;
        }
        // The item is made current before the signals go out, so a handler that asks for the
        // current item gets the new one. Setting it from code does not emit activated, hence the
        // emits below.
        combo->setCurrentIndex(index);
        if (combo->isEditable()) combo->setEditText(combo->itemText(index));
        // What Qt reports when the user chooses an item from the list.
        emit combo->activated(index);
        emit combo->textActivated(combo->itemText(index));
        return true;
    }
    if (auto* list = qobject_cast<QListWidget*>(control.object)) {
        if (index >= list->count()) {
            refuse(control, ("has no item " + QByteArray::number(index)).constData());
            return false;
        }
        list->setCurrentRow(index);
        QListWidgetItem* item = list->item(index);
        // Setting the row from code raises no mouse signals, so these two follow by hand, in the
        // order of a real click.
        emit list->itemPressed(item);
        emit list->itemClicked(item);
        return true;
    }
    refuse(control, "has no items");
    return false;
}

bool click(const Control& control) {
    QObject* object = control.object;
    // Qt ignores click and trigger on a disabled button or action, as it would the user's mouse,
    // and the result is still true. The specific kinds are tested before the QWidget test at the
    // end, which accepts any widget and runs nothing.
    if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        button->click();
        return true;
    }
    if (auto* action = qobject_cast<QAction*>(object)) {
        action->trigger();
        return true;
    }
    if (auto* swatch = qobject_cast<ColorSwatch*>(object)) {
        swatch->click();
        return true;
    }
    if (auto* link = qobject_cast<ClickableLabel*>(object)) {
        link->click();
        return true;
    }
    // A click on a label, a frame or a menu title runs nothing in this program.
    if (qobject_cast<QWidget*>(object)) return true;
    refuse(control, "cannot be clicked");
    return false;
}

bool dropFiles(const Control& control, const QList<QByteArray>& paths) {
    auto* widget = qobject_cast<QWidget*>(control.object);
    QWidget* target = widget;
    // The drag goes to the part under the pointer that takes drops, as the window finds it.
    while (target && !target->acceptDrops() && !target->isWindow()) target = target->parentWidget();
    // The walk also stops at a window that takes no drops, so the target is tested again. Past
    // this point widget is not null, since target started from it.
    if (!target || !target->acceptDrops()) {
        refuse(control, "takes no drop");
        return false;
    }
    QMimeData data;
    QList<QUrl> urls;
    for (const QByteArray& path : paths) urls.append(QUrl::fromLocalFile(QFile::decodeName(path)));
    data.setUrls(urls);
    // The events need the target's coordinates: a 100 by 20 control at (10, 30) in the target has
    // its centre at (49, 9), which becomes (59, 39).
    const QPoint at = widget->mapTo(target, widget->rect().center());
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A drag event starts out ignored, so the target has to accept the enter and then the move;
    // otherwise it gets a leave in place of the drop.
    if (enter.isAccepted()) {
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        if (move.isAccepted()) {
            QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
            // Hands the drop the action that the move handler settled on.
            drop.setDropAction(move.dropAction());
            QApplication::sendEvent(target, &drop);
            return true;
        }
    }
    QDragLeaveEvent leave;
    QApplication::sendEvent(target, &leave);
    refuse(control, "takes no drop");
    return false;
}

}  // namespace quendrix::drive
