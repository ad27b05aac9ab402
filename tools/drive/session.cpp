// SPDX-License-Identifier: MIT
#include "session.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "controls.h"
#include "event_pump.h"
#include "files/directory_window.h"
#include "links/connection_window.h"
#include "printing.h"
#include "services/services.h"
#include "shell/application.h"
#include "text_format.h"
#include "transcript.h"
#include "user_actions.h"
#include "widgets/directory_list_box.h"
#include "widgets/handler_guard.h"

namespace quendrix::drive {

namespace {

const QByteArray ProgramEnded = "! the program has ended";
const QByteArray NotStarted = "! the program has not started";
const QByteArray AlreadyStarted = "! the program has already started";

// For these words the first argument is the name of a control, which userAction() relies on.
bool isUserAction(const QByteArray& word) {
    return word == "type" || word == "set" || word == "key" || word == "spin" || word == "pick" ||
           word == "click" || word == "drop";
}

// Commands that ask nothing of the program: they may come before `start`.
bool isSetup(const QByteArray& word) {
    return word == "file" || word == "mkdir" || word == "fifo" || word == "answer" ||
           word == "choose" || word == "cancel" || word == "shell" || word == "picture" ||
           word == "pictures";
}

// These read only the disk, so dispatch() lets them through at every stage, even after the program
// has ended.
bool printsFromDisk(const QList<QByteArray>& arguments) {
    return arguments.at(0) == "file" || arguments.at(0) == "files";
}

// Paths of a script are bytes, as the system's are: "\xFF" makes a name that is no text.
void writeFile(const QByteArray& path, const QByteArray& content) {
    namespace fs = std::filesystem;
    const fs::path name(path.toStdString());
    // A failure to make the folder is not reported here: opening the file then fails as well, and
    // the check at the end prints it.
    std::error_code ignored;
    if (name.has_parent_path()) fs::create_directories(name.parent_path(), ignored);
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(content.constData(), content.size());
    // Closing comes before the check because buffered bytes may reach the disk only now, and a
    // full disk would show only then.
    file.close();
    if (!file) Transcript::print("! cannot write " + quote(path));
}

void makeFolder(const QByteArray& path) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path.toStdString()), error);
    // A folder that is there already counts as success, because create_directories() reports no
    // error for it.
    if (error || !std::filesystem::is_directory(std::filesystem::path(path.toStdString())))
        Transcript::print("! cannot make " + quote(path));
}

// The connection dialog's list is filled when the system answers; a script that looks at
// the dialog or acts on it first gets the answer, as a user would after a moment.
void awaitDialUpEntries(const QByteArray& controlName) {
    // Only names inside the connection dialog matter; for others, or with no program set, nothing
    // happens. If no listing is pending, awaitEntries() does nothing either, so calling this
    // before every look is harmless.
    if (!controlName.startsWith("connection_window.")) return;
    if (Application* program = programUnderTest())
        program->connectionWindow().dialUp().awaitEntries();
}

// A real picture, so that what reads its size or draws it has one to read.
void makePicture(const QByteArray& path, int width, int height) {
    const std::filesystem::path name(path.toStdString());
    std::error_code ignored;
    if (name.has_parent_path()) std::filesystem::create_directories(name.parent_path(), ignored);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(0, 102, 102));
    // The format is named outright, so the file is a PNG whatever its extension. decodeName turns
    // the script's bytes into the file name Qt expects.
    if (!picture.save(QFile::decodeName(path), "PNG"))
        Transcript::print("! cannot write " + quote(path));
}

// COUNT pictures 001.png, 002.png, ... in the folder: a show of many slides. Each is the
// same PNG of one teal pixel, written byte for byte, so that a script can count its bytes
// whatever the toolkit's encoder would make of it.
void makePictures(const QByteArray& folder, int count) {
    static const QByteArray OnePixel = QByteArray::fromHex(
        "89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de0000000c49444154"
        "78da6360484b0300013600cda4d655d20000000049454e44ae426082");
    // Numbers are padded to three digits but never cut: 7 gives 007.png and 1000 gives 1000.png. A
    // count of 0 writes nothing.
    for (int i = 1; i <= count; ++i)
        writeFile(folder + '/' + QByteArray::number(i).rightJustified(3, '0') + ".png", OnePixel);
}

// A named pipe that nothing writes to: a file whose opening or reading would wait for good.
void makePipe(const QByteArray& path) {
    const std::filesystem::path name(path.toStdString());
    std::error_code ignored;
    if (name.has_parent_path()) std::filesystem::create_directories(name.parent_path(), ignored);
    // mkfifo fails when the path exists, even as a pipe, so making the same one twice prints the
    // error line. The mode is narrowed by the umask.
    if (::mkfifo(path.constData(), 0666) != 0) Transcript::print("! cannot make " + quote(path));
}

// Prints why the user cannot act on the control, if it does not take input.
bool refusesInput(const Control& control) {
    if (isDisabled(control)) {
        Transcript::print("! " + control.name + " is disabled");
        return true;
    }
    if (isHidden(control)) {
        Transcript::print("! " + control.name + " is hidden");
        return true;
    }
    return false;
}

}  // namespace

// The services keep references to world_, so what commands queue there is what boxes and dialogs
// later take.
Session::Session() : services_(world_) {}

// Takes things down in the order end() uses; after end() both pointers are empty and the resets do
// nothing.
Session::~Session() {
    setProgramUnderTest(nullptr);
    application_.reset();
    pump_.reset();
}

// An exception from a command becomes an output line, and the lines printed before it are kept.
QList<QByteArray> Session::run(const Command& command) {
    QList<QByteArray> arguments;
    for (const QByteArray& argument : command.arguments) arguments.append(expandScratch(argument));
    try {
        dispatch(command, arguments);
    } catch (const std::exception& error) {
        Transcript::print(QByteArray("! error: ") + error.what());
    }
    // The stage is looked at after the command: `start` has just made it Running and needs
    // settling, while a command that made the program quit must not have its loop run again.
    if (stage_ == Stage::Running) settle();
    return Transcript::take();
}

// Calling end() a second time does no harm, so a script may hold its own `end` or leave it out.
QList<QByteArray> Session::finish() {
    end();
    return Transcript::take();
}

// The order of the tests is the rule: `end` and the prints that need no running program come
// before the stage is looked at. After that a command is refused with a line, handled here, or
// passed on. Before `start`, `answer` is passed on while `click` prints that the program has not
// started.
void Session::dispatch(const Command& command, const QList<QByteArray>& arguments) {
    const QByteArray& word = command.word;
    if (word == "end") return end();
    if (word == "print" && printsFromDisk(arguments)) return print(arguments);
    if (word == "print" && arguments.at(0) == "clipboard")
        return Transcript::print(describeClipboard(world_.clipboardText));
    if (word == "print" && arguments.at(0) == "remembered")
        return Transcript::print(services_.describeRemembered());

    switch (stage_) {
        case Stage::Ended:
        case Stage::LoopEnded:
            // After the loop has ended the Application still exists until `end`, so its controls
            // and variables can still be printed, but not acted on.
            if (word == "print" && stage_ == Stage::LoopEnded) return print(arguments);
            return Transcript::print(ProgramEnded);
        case Stage::Setup:
            if (word == "phonebook") {
                // A later `phonebook` replaces the earlier one instead of adding to it.
                world_.phonebook.clear();
                for (const QByteArray& name : arguments)
                    world_.phonebook.append(QString::fromUtf8(name));
                return;
            }
            if (word == "remember") return services_.remember(arguments);
            if (word == "start") return start();
            if (!isSetup(word)) return Transcript::print(NotStarted);
            break;
        case Stage::Running:
            if (word == "start" || word == "phonebook" || word == "remember")
                return Transcript::print(AlreadyStarted);
            break;
    }
    runProgramCommand(word, arguments);
}

// dispatch() lets only setup words get here before `start`, so the branches that use pump_ or
// application_ can count on both being there.
void Session::runProgramCommand(const QByteArray& word, const QList<QByteArray>& arguments) {
    // value(1) gives an empty array when no content was written, so `file NAME` makes an empty
    // file.
    if (word == "file") return writeFile(arguments.at(0), arguments.value(1));
    if (word == "mkdir") return makeFolder(arguments.at(0));
    if (word == "fifo") return makePipe(arguments.at(0));
    if (word == "answer")
        return world_.answers.push_back(arguments.at(0) == "yes"  ? Answer::Yes
                                        : arguments.at(0) == "no" ? Answer::No
                                                                  : Answer::Cancel);
    if (word == "choose") return world_.choices.push_back(arguments);
    if (word == "picture")
        return makePicture(arguments.at(0), scriptNumber(arguments.at(1)),
                           scriptNumber(arguments.at(2)));
    if (word == "pictures") return makePictures(arguments.at(0), scriptNumber(arguments.at(1)));
    if (word == "cancel") return world_.choices.push_back(std::nullopt);
    // The word after `fails` is what makes the difference: `shell fails` queues NoProgram, and a
    // second argument queues FileMissing.
    if (word == "shell")
        return world_.shellOutcomes.push_back(arguments.size() > 1 ? OpenOutcome::FileMissing
                                                                   : OpenOutcome::NoProgram);
    if (word == "print") return print(arguments);
    if (isUserAction(word)) return userAction(word, arguments);
    if (word == "tick") return tick(arguments.at(0));
    if (word == "wait") return pump_->wait(scriptNumber(arguments.at(0)));
    if (word == "close") return closeWindow(arguments.at(0));
    if (word == "restore") return restoreWindow(arguments.at(0));
    if (word == "opendir") return openFolder(arguments.at(0));
    if (word == "connect") return connectDialUp();
}

void Session::start() {
    services_.install();
    pump_ = std::make_unique<EventPump>([this] { return stage_ != Stage::Running; });
    application_ = std::make_unique<Application>();
    setProgramUnderTest(application_.get());
    // Only records that the loop has ended. The Application is left alone here, since this call
    // comes from it, and is destroyed later by end().
    application_->onLoopEnd = [this] {
        Transcript::print("quit");
        stage_ = Stage::LoopEnded;
    };
    application_->onMinimize = [] { Transcript::print("minimize"); };
    application_->onRestore = [] { Transcript::print("restore"); };
    application_->createWindows();
    // Set before the main window is shown: if showing it ends the loop, LoopEnded stays and is not
    // overwritten by Running.
    stage_ = Stage::Running;
    application_->showMainWindow();
}

// Works from any stage, also before `start`, when there is nothing to destroy. The program is
// unregistered first, so that nothing looks it up while it is being taken apart.
void Session::end() {
    // Windows and components go as they do when the process exits; what they do on the
    // way (a hang-up) is printed.
    setProgramUnderTest(nullptr);
    application_.reset();
    pump_.reset();
    stage_ = Stage::Ended;
}

// Fixed words are tried first, then controls, then variables, so a control hides a variable of the
// same name. For a name that is no control a dot decides: with one it is reported as a missing
// control, without one it is looked up as a variable.
void Session::print(const QList<QByteArray>& arguments) {
    const QByteArray& what = arguments.at(0);
    if (what == "file") return Transcript::print(describeFile(arguments.at(1)));
    if (what == "files") return Transcript::print(describeFolder(arguments.at(1)));
    if (what == "preview") return Transcript::print(describePreview());
    if (what == "slide") {
        const int number = scriptNumber(arguments.at(1));
        if (const auto line = describeSlide(number)) return Transcript::print(*line);
        return Transcript::print("! no slide " + arguments.at(1));
    }
    awaitDialUpEntries(what);
    if (const auto control = findControl(what)) return Transcript::print(describe(*control));
    if (what.contains('.')) return Transcript::print("! no control " + what);
    if (const auto line = describeVariable(what)) return Transcript::print(*line);
    Transcript::print("! no variable " + what);
}

// The control has to exist and take input before anything is done to it. The word then matches
// exactly one of the tests below, each with the arguments its command carries.
void Session::userAction(const QByteArray& word, const QList<QByteArray>& arguments) {
    const QByteArray& name = arguments.at(0);
    awaitDialUpEntries(name);
    const auto control = findControl(name);
    if (!control) return Transcript::print("! no control " + name);
    if (refusesInput(*control)) return;
    // Passed to the actions that send several keys. Once one of them has made the program quit,
    // the rest go without running the loop.
    const Settle settleBetweenKeys = [this] {
        if (stage_ == Stage::Running) settle();
    };
    if (word == "type") typeText(*control, arguments.at(1), settleBetweenKeys);
    if (word == "set") setText(*control, arguments.at(1));
    if (word == "key") pressKey(*control, keyCodeByName(arguments.at(1)), settleBetweenKeys);
    if (word == "spin") spin(*control, arguments.at(1) == "up");
    if (word == "pick") pick(*control, scriptNumber(arguments.at(1)));
    if (word == "click") click(*control);
    // mid(1) leaves out the control's name, so only the dropped paths are passed.
    if (word == "drop") dropFiles(*control, arguments.mid(1));
}

// Fires a timer at once, so that a script need not wait for its interval. A timer that is not
// running is refused, since its time could not come up either.
void Session::tick(const QByteArray& name) {
    const auto control = findControl(name);
    if (!control) return Transcript::print("! no control " + name);
    auto* timer = qobject_cast<QTimer*>(control->object);
    if (!timer) return Transcript::print("! " + name + " is not a timer");
    if (!timer->isActive()) return Transcript::print("! " + name + " is not running");
    // A single-shot timer stops as it fires, as it does when its time is up.
    if (timer->isSingleShot()) timer->stop();
    // The signal is raised by name through the meta-object, and the direct connection has its
    // slots run before this returns. A repeating timer stays active.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

// A name that is a control but no window gets a different line from a name that is unknown.
void Session::closeWindow(const QByteArray& name) {
    QWidget* window = windowByName(name);
    if (!window) {
        if (findControl(name)) return Transcript::print("! " + name + " is not a window");
        return Transcript::print("! no control " + name);
    }
    // refusesInput() wants a Control, so one is made up with the window standing as both object
    // and widget. close() only asks: the window's own close handler may still keep it open.
    if (!refusesInput(Control{name, window, window})) window->close();
}

// `restore WINDOW`: the user brings a minimised window back, as clicking its entry on the
// task bar does. A window that is not minimised stays as it is.
void Session::restoreWindow(const QByteArray& name) {
    QWidget* window = windowByName(name);
    if (!window) {
        if (findControl(name)) return Transcript::print("! " + name + " is not a window");
        return Transcript::print("! no control " + name);
    }
    if (refusesInput(Control{name, window, window})) return;
    // The test is needed because showNormal() would also take a maximised window back to its
    // normal size.
    if (window->isMinimized()) window->showNormal();
}

// The controls are built first, because findChild() can find the list only once it exists.
void Session::openFolder(const QByteArray& path) {
    DirectoryWindow* window = &application_->directoryWindow();
    window->buildControls();
    auto* list = window->findChild<DirectoryListBox*>(QStringLiteral("DirectoryListBox1"));
    if (refusesInput(Control{"DirectoryWindow.DirectoryListBox1", list, window})) return;
    const std::string folder = path.toStdString();
    // The list and the path are captured by value, so the handler does not lean on this function's
    // locals.
    runHandler([list, folder] { list->openNativeFolder(folder); });
}

// Takes the oldest component that is dialling and passes over idle or connected ones. It returns
// straight after completeDial(), because slots of OnConnect may create or destroy components and
// so change the list being walked.
void Session::connectDialUp() {
    for (ScriptedDialUp* component : ScriptedDialUp::alive()) {
        if (component->dialling()) return component->completeDial();
    }
    Transcript::print("! no dial under way");
}

// Needs the pump made by start(), so callers check for the Running stage first.
void Session::settle() {
    pump_->settle();
}

}  // namespace quendrix::drive
