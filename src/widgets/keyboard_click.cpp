// SPDX-License-Identifier: MIT
#include "widgets/keyboard_click.h"

#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace quendrix {

namespace {

// Owned by the widget it watches, so the filter and the callback end with it.
class ClickKeys : public QObject {
public:
    ClickKeys(QWidget* widget, std::function<void()> click)
        : QObject(widget), click_(std::move(click)) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!isClickKey(key)) return false;
        click_();
        // The key is used up: the widget's own key handling does not see it.
        return true;
    }

private:
    std::function<void()> click_;
};

}  // namespace

bool isClickKey(const QKeyEvent& event) {
    // A key held down sends further presses marked as repeats; only the first one clicks.
    if (event.isAutoRepeat()) return false;
    // Shift, Control or Alt with the key means something else (a shortcut), not a click.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    // The keypad flag is masked out because the keypad's Enter carries it: that key alone leaves
    // no modifier and passes, while with Shift it leaves Shift and is refused.
    if (modifiers != Qt::NoModifier) return false;
    return event.key() == Qt::Key_Space || event.key() == Qt::Key_Return ||
           event.key() == Qt::Key_Enter;
}

void clickOnKeys(QWidget* widget, std::function<void()> click) {
    widget->setFocusPolicy(Qt::TabFocus);
    widget->installEventFilter(new ClickKeys(widget, std::move(click)));
}

}  // namespace quendrix
