// SPDX-License-Identifier: MIT
// Tells the starting bench when a window's whole first frame is on the screen: painted,
// children included, and flushed.
//
// A widget window of the raster kind paints in one pass: the expose (or the update request)
// that paints the window itself paints every child in the same pass and then flushes the
// backing store to the window system, all before control returns to the event loop. The
// window's first paint event starts that pass; a call queued from it runs from the loop's
// next turn, once the pass is over. The program and every yardstick stop their clock the
// same way.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <cstdio>
#include <functional>

class FirstFrame : public QObject {
public:
    explicit FirstFrame(std::function<void()> then) : then_(std::move(then)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint) {
            seen_ = true;
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    std::fputs("shown\n", stdout);
                    std::fflush(stdout);
                    then_();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then_;
    bool seen_ = false;
};
