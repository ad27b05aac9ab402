#include "services/after_start.h"

#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

namespace quendrix {

namespace {

struct Waiting {
    QPointer<QObject> context;
    std::function<void()> work;
};

bool held = false;
std::vector<Waiting> waiting;

void runOrWait(QObject* context, std::function<void()> work) {
    if (held) {
        waiting.push_back({context, std::move(work)});
        return;
    }
    work();
}

}  // namespace

void runAfterStart(QObject* context, std::function<void()> work) {
    // Through the loop even when nothing holds it: the caller finishes its own work first.
    QTimer::singleShot(0, context, [context, work = std::move(work)]() mutable {
        runOrWait(context, std::move(work));
    });
}

void holdAfterStart() {
    held = true;
}

void releaseAfterStart() {
    held = false;
    for (Waiting& entry : std::exchange(waiting, {})) {
        if (!entry.context) continue;
        QMetaObject::invokeMethod(entry.context.data(), std::move(entry.work),
                                  Qt::QueuedConnection);
    }
}

}  // namespace quendrix
