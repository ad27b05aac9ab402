// SPDX-License-Identifier: MIT
#include "services/wait_without_input.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>

namespace quendrix {

namespace {

bool isInput(const QEvent& event) {
    // Mouse, keys (shortcut overrides too), wheel, touch, tablet, hover and context menu.
    if (event.isInputEvent()) return true;
    switch (event.type()) {
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        // A window's close box. Qt hands a window's close by the program to the window as
        // the system's close too; during a wait the program closes none but a box that came
        // up meanwhile, which takes its events (below).
        case QEvent::Close:
            return event.spontaneous();
        default:
            return false;
    }
}

// Whether the object is the modal window, a part of it, or its window on the screen.
bool belongsTo(QObject* object, const QWidget* modal) {
    for (; object != nullptr; object = object->parent()) {
        if (auto* widget = qobject_cast<QWidget*>(object)) return widget->window() == modal;
        if (auto* window = qobject_cast<QWindow*>(object)) return window == modal->windowHandle();
    }
    return false;
}

// One filter on the application sees every event of every object before it is delivered.
class InputFilter final : public QObject {
public:
    int refusals = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (refusals > 0 && isInput(*event)) {
            // A box that a timer opened meanwhile (a page that could not be opened) waits for
            // its answer: it takes input, or the wait would never end.
            if (const QWidget* modal = QApplication::activeModalWidget();
                modal != nullptr && belongsTo(watched, modal))
                return QObject::eventFilter(watched, event);
            // A refused close leaves the window open.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

InputFilter* inputFilter() {
    // Lives as long as the application; made on the first refusal.
    static InputFilter* filter = nullptr;
    if (filter == nullptr && QCoreApplication::instance() != nullptr) filter = new InputFilter;
    return filter;
}

}  // namespace

InputRefusal::InputRefusal() {
    InputFilter* filter = inputFilter();
    if (filter == nullptr) return;
    // Installed anew at each outermost refusal: the filter installed last sees events first,
    // ahead of any a control installed on the application in the meantime.
    if (filter->refusals++ == 0) QCoreApplication::instance()->installEventFilter(filter);
}

InputRefusal::~InputRefusal() {
    InputFilter* filter = inputFilter();
    if (filter == nullptr) return;
    if (--filter->refusals == 0) QCoreApplication::instance()->removeEventFilter(filter);
}

void wakeWindowThread() {
    // A posted event wakes the loop and gives it something to handle, so that the wait's round
    // ends and the condition is read again; nothing takes it up.
    static const auto wake = static_cast<QEvent::Type>(QEvent::registerEventType());
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new QEvent(wake));
}

namespace {
int waits = 0;
}  // namespace

int waitsUnderWay() {
    return waits;
}

bool waitWithoutInput(const std::function<bool()>& finished, QDeadlineTimer limit) {
    const InputRefusal refusal;
    ++waits;
    struct WaitEnds {
        ~WaitEnds() { --waits; }
    } waitEnds;
    // Wakes the loop at the limit when nothing else does.
    QTimer atLimit;
    atLimit.setSingleShot(true);
    atLimit.setTimerType(Qt::PreciseTimer);
    // processEvents, not a nested exec(): a loop that the program is asked to end returns from
    // exec() at once, and this wait must last until its condition holds.
    while (!finished()) {
        if (limit.hasExpired()) return false;
        if (!limit.isForever())
            atLimit.start(static_cast<int>(
                std::clamp<qint64>(limit.remainingTime(), 1, std::numeric_limits<int>::max())));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace quendrix
