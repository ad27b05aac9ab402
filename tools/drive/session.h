// SPDX-License-Identifier: MIT
// One run of the program under a script: the setting up before `start`, the program's life
// with its scripted outside world, and its end.
#pragma once

#include <QByteArray>
#include <QList>
#include <memory>

#include "script.h"
#include "scripted_services.h"

namespace quendrix {
class Application;
}

namespace quendrix::drive {

class EventPump;

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs one command and returns what it printed.
    QList<QByteArray> run(const Command& command);
    // The end implied after the last line: destroys the program, returns what that printed.
    QList<QByteArray> finish();

private:
    enum class Stage { Setup, Running, LoopEnded, Ended };

    void dispatch(const Command& command, const QList<QByteArray>& arguments);
    void runProgramCommand(const QByteArray& word, const QList<QByteArray>& arguments);
    void start();
    void end();
    void print(const QList<QByteArray>& arguments);
    void userAction(const QByteArray& word, const QList<QByteArray>& arguments);
    void tick(const QByteArray& name);
    void closeWindow(const QByteArray& name);
    void restoreWindow(const QByteArray& name);
    void openFolder(const QByteArray& path);
    void connectDialUp();
    void settle();

    Stage stage_ = Stage::Setup;
    OutsideWorld world_;
    ScriptedServices services_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<EventPump> pump_;
};

}  // namespace quendrix::drive
