// SPDX-License-Identifier: MIT
#include "services/after_start.h"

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

// Runs work from the next turn of the loop, unless context has gone by then.
void fromLoop(QObject* context, std::function<void()> work) {
    auto* turn = new QTimer(context);
    turn->setSingleShot(true);
    QObject::connect(turn, &QTimer::timeout, context, [turn, work = std::move(work)] {
        turn->deleteLater();
        work();
    });
    turn->start(0);
}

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
    fromLoop(context,
             [context, work = std::move(work)]() mutable { runOrWait(context, std::move(work)); });
}

void holdAfterStart() {
    held = true;
}

void releaseAfterStart() {
    held = false;
    for (Waiting& entry : std::exchange(waiting, {})) {
        if (!entry.context) continue;
        fromLoop(entry.context.data(), std::move(entry.work));
    }
}

}  // namespace quendrix
