/*
 * Delays a control's reaction to a new font by swallowing its FontChange event in an event filter,
 * then sending one fresh FontChange when the control is shown or the caller asks. The filter
 * object is a child of the control, and that child list is the only record of a change being held,
 * so both public functions look there first.
 */
#include "widgets/font_when_needed.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace quendrix {

namespace {

// Holds back the control's news of its font until the text is needed.
class HeldFontChange : public QObject {
public:
    explicit HeldFontChange(QWidget* control) : QObject(control), control_(control) {
        control->installEventFilter(this);
    }

    void release() {
        // The filter must go before the event is sent: released_ is still false, so eventFilter
        // would swallow this one too.
        control_->removeEventFilter(this);
        if (held_) {
            QEvent change(QEvent::FontChange);
            QCoreApplication::sendEvent(control_, &change);
        }
        // Deferred, because release() can be running inside this object's own eventFilter. Until
        // the deletion, released_ makes heldOf pass it over.
        deleteLater();
        released_ = true;
    }

    bool released() const { return released_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_ && !released_) {
            if (event->type() == QEvent::FontChange) {
                held_ = true;
                return true;
            }
            if (event->type() == QEvent::Show) release();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* control_;
    bool held_ = false;
    bool released_ = false;
};

HeldFontChange* heldOf(QWidget* control) {
    for (QObject* child : control->children())
        if (auto* held = dynamic_cast<HeldFontChange*>(child); held != nullptr && !held->released())
            return held;
    return nullptr;
}

}  // namespace

void setFontWhenNeeded(QWidget* control, const QFont& font) {
    // Must precede setFont, which sends the FontChange to be held.
    if (heldOf(control) == nullptr) new HeldFontChange(control);
    control->setFont(font);
}

void applyFontWhenNeeded(QWidget* control) {
    if (HeldFontChange* held = heldOf(control)) held->release();
}

}  // namespace quendrix
