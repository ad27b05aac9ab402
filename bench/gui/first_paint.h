// Tells the starting bench when a window was first painted: the moment it is shown.
#pragma once

#include <QEvent>
#include <QObject>
#include <cstdio>
#include <functional>

class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void()> then) : then_(std::move(then)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint) {
            done_ = true;
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            then_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then_;
    bool done_ = false;
};
