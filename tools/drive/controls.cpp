// SPDX-License-Identifier: MIT
#include "controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <utility>

#include "shell/application.h"
#include "shell/main_window.h"
#include "text_format.h"
#include "widgets/color_swatch.h"
#include "widgets/directory_list_box.h"
#include "widgets/on_demand_window.h"
#include "widgets/up_down.h"

namespace quendrix::drive {

namespace {

// Turns a script's name for a window or control into the live Qt object, and that object into one
// line of text. findControl picks the window, has its late-built controls made, then searches its
// object tree; describe joins the results of controlValue, isDisabled and isHidden for the Control
// it is given. The program pointer is the only state kept here, and without it lookups find
// nothing. A Control holds plain pointers, so it is good only while the window and object live.
Application* running = nullptr;

// The windows by their variables (their object names), in their order of creation.
QList<QWidget*> windows() {
    return running ? running->windows() : QList<QWidget*>();
}

// A script reaches a window's controls as the program does: the windows that start hidden,
// and the main window's pages "Slide " and "HTML", build theirs when first reached.
void buildControlsOf(QWidget* window) {
    if (auto* main = qobject_cast<MainWindow*>(window)) main->buildEveryPage();
    if (auto* dialog = qobject_cast<OnDemandWindow*>(window)) dialog->buildControls();
}

// Another window may be a child object of this one (the windows kept on top are owned by
// the main window): its controls are not this window's. A menu is a window of its own too,
// but its items belong to the window of the menu bar.
bool belongsToOtherWindow(QObject* object) {
    // Actions and timers are no widgets, so the cast gives null and they stay with the window that
    // holds them.
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->isWindow() && !qobject_cast<QMenu*>(widget);
}

// Direct children are compared before any is descended into, so a child of the window wins over a
// deeper object of the same name. Below that the search goes branch by branch: a match deep in the
// first child is found before a shallower one in the second.
QObject* findInWindow(QObject* parent, const QString& name) {
    const QObjectList& children = parent->children();
    for (QObject* child : children)
        if (child->objectName() == name && !belongsToOtherWindow(child)) return child;
    for (QObject* child : children) {
        if (belongsToOtherWindow(child)) continue;
        if (QObject* found = findInWindow(child, name)) return found;
    }
    return nullptr;
}

// The page widget of a tab control: Qt hides every page but the active one.
QTabWidget* tabControlOfPage(const QWidget* widget) {
    // QTabWidget keeps its pages in a stacked widget of its own, so a page's parent is that stack
    // and its grandparent the tab control. A stack used on its own fails the second cast and gives
    // null.
    auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
    if (!stack) return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    return tabs && tabs->indexOf(const_cast<QWidget*>(widget)) >= 0 ? tabs : nullptr;
}

QByteArray windowState(const QWidget* window) {
    // Qt still calls a minimised window visible, so this test catches only windows that are really
    // hidden, and the minimised state needs its own test.
    if (!window->isVisible()) return "hidden";
    return window->isMinimized() ? "minimized" : "shown";
}

QByteArray comboValue(const QComboBox* combo) {
    // Text typed into an editable box may match no item, so only the text is given. For a fixed
    // list the index comes too: the third item gives "#2" and its quoted text.
    if (combo->isEditable()) return quote(combo->currentText());
    const int index = combo->currentIndex();
    if (index < 0) return "#-1";
    return "#" + QByteArray::number(index) + ' ' + quote(combo->itemText(index));
}

QByteArray listValue(const QListWidget* list) {
    // The row is -1 when no item is current, so a list of two items then gives "#-1" followed by
    // both texts.
    QByteArray value = "#" + QByteArray::number(list->currentRow());
    for (int i = 0; i < list->count(); ++i) value += ' ' + quote(list->item(i)->text());
    return value;
}

QByteArray statusBarValue(const QStatusBar* bar) {
    // The main window's two panels by their names, in their order; another bar's labels.
    QList<QLabel*> panels;
    for (const QString& name :
         {QStringLiteral("StatusBar1_panel1"), QStringLiteral("StatusBar1_panel2")})
        if (auto* panel = bar->findChild<QLabel*>(name)) panels.append(panel);
    // Reached only when neither panel name is found; one panel found is enough to leave other
    // labels out.
    if (panels.isEmpty()) panels = bar->findChildren<QLabel*>();
    QByteArray value;
    for (const QLabel* panel : panels) {
        if (!value.isEmpty()) value += ' ';
        value += quote(panel->text());
    }
    // A short message covers the panels while it shows.
    if (!bar->currentMessage().isEmpty()) value += " message " + quote(bar->currentMessage());
    return value;
}

QByteArray widgetValue(QWidget* widget) {
    // The order of these tests matters. The program's own widgets go first, so that none is taken
    // for a Qt class it may build on. Check boxes and radio buttons are QAbstractButtons too, so
    // they must come before the general button test, or they would give their caption instead of
    // their state.
    if (auto* spinner = qobject_cast<UpDown*>(widget))
        return QByteArray::number(spinner->position());
    if (auto* swatch = qobject_cast<ColorSwatch*>(widget)) return colorCode(swatch->color());
    if (auto* folders = qobject_cast<DirectoryListBox*>(widget))
        return quote(QByteArray::fromStdString(folders->nativeFolder()));
    if (auto* menu = qobject_cast<QMenu*>(widget)) return quote(menu->title());
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return comboValue(combo);
    if (auto* list = qobject_cast<QListWidget*>(widget)) return listValue(list);
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return box->isChecked() ? "checked" : "unchecked";
    if (auto* radio = qobject_cast<QRadioButton*>(widget))
        return radio->isChecked() ? "checked" : "unchecked";
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return quote(button->text());
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return quote(edit->text());
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) return quote(text->toPlainText());
    if (auto* label = qobject_cast<QLabel*>(widget)) return quote(label->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return quote(group->title());
    if (auto* tabs = qobject_cast<QTabWidget*>(widget))
        return quote(tabs->tabText(tabs->currentIndex()));
    if (auto* bar = qobject_cast<QStatusBar*>(widget)) return statusBarValue(bar);
    // A page of a tab control is known by its place, not its class, so it is tried after the kinds
    // above and answers with the title on its tab.
    if (QTabWidget* tabs = tabControlOfPage(widget))
        return quote(tabs->tabText(tabs->indexOf(widget)));
    return widget->metaObject()->className();
}

}  // namespace

void setProgramUnderTest(Application* application) {
    // Only the pointer is stored; nothing here deletes the program or the one set before it.
    running = application;
}

Application* programUnderTest() {
    return running;
}

QWidget* windowByName(const QByteArray& name) {
    for (QWidget* window : windows())
        if (window->objectName().toUtf8() == name) return window;
    return nullptr;
}

std::optional<Control> findControl(const QByteArray& name) {
    // Only the first dot divides the name: "AboutWindow.X" has it at 11, giving "AboutWindow" and
    // "X", while any later dot stays in the control's name.
    const qsizetype dot = name.indexOf('.');
    QWidget* window = nullptr;
    QByteArray controlName = name;
    if (dot >= 0) {
        window = windowByName(name.left(dot));
        controlName = name.mid(dot + 1);
        if (!window || controlName.isEmpty()) return std::nullopt;
    } else if (QWidget* named = windowByName(name)) {
        // A window's own name is tried before the main window's controls, so it wins if both share
        // a name. Its controls are not built for this.
        return Control{name, named, named};
    } else {
        if (!running) return std::nullopt;
        window = &running->mainWindow();
    }
    // This must come before the search, or a control whose page or window was not yet reached
    // would seem not to exist.
    buildControlsOf(window);
    QObject* object = findInWindow(window, QString::fromUtf8(controlName));
    if (!object) return std::nullopt;
    // The name is kept as the script wrote it, window prefix included, and describe prints it back
    // unchanged.
    return Control{name, object, window};
}

QByteArray controlValue(const Control& control) {
    // Windows are widgets too, so without this test first they would fall through to widgetValue
    // and lose their shown or hidden state.
    if (control.isWindow()) return windowState(control.window);
    QObject* object = control.object;
    if (auto* timer = qobject_cast<QTimer*>(object))
        return timer->isActive() ? "running" : "stopped";
    if (auto* action = qobject_cast<QAction*>(object)) return quote(action->text());
    if (auto* widget = qobject_cast<QWidget*>(object)) return widgetValue(widget);
    return object->metaObject()->className();
}

bool isDisabled(const Control& control) {
    QObject* object = control.object;
    if (auto* menu = qobject_cast<QMenu*>(object)) object = menu->menuAction();
    // An action's enabled flag does not follow its window's, so the window is asked as well.
    if (auto* action = qobject_cast<QAction*>(object))
        return !action->isEnabled() || !control.window->isEnabled();
    if (auto* widget = qobject_cast<QWidget*>(object))
        return !widget->isEnabled() || !control.window->isEnabled();
    return false;
}

bool isHidden(const Control& control) {
    if (!control.window->isVisible()) return true;
    QObject* object = control.object;
    // A QMenu is itself hidden until it is popped up; its action tells whether its entry is there
    // to be opened.
    if (auto* menu = qobject_cast<QMenu*>(object)) object = menu->menuAction();
    if (auto* action = qobject_cast<QAction*>(object)) return !action->isVisible();
    auto* widget = qobject_cast<QWidget*>(object);
    // isHidden() tells only of the widget's own flag, so the parents are walked up to the window:
    // an edit in a hidden group box is hidden. An inactive tab page is passed over, but the walk
    // goes on above it, so a hidden tab control still counts. A timer gives null here, skips the
    // loop and is not hidden.
    for (; widget && widget != control.window; widget = widget->parentWidget())
        if (widget->isHidden() && !tabControlOfPage(widget)) return true;
    return false;
}

QByteArray describe(const Control& control) {
    // An unchecked, disabled box in a hidden window gives "NAME = unchecked disabled hidden".
    QByteArray line = control.name + " = " + controlValue(control);
    if (isDisabled(control)) line += " disabled";
    // A window's value says already whether it is shown.
    if (!control.isWindow() && isHidden(control)) line += " hidden";
    return line;
}

}  // namespace quendrix::drive
