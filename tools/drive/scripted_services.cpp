// SPDX-License-Identifier: MIT
#include "scripted_services.h"

#include <fnmatch.h>

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "services/message_box_watch.h"
#include "text_format.h"
#include "transcript.h"

namespace quendrix::drive {

namespace {

// The system's phone book holds at most 20 entries, and a name is never empty.
constexpr int MaximumEntries = 20;

QList<ScriptedDialUp*>& aliveComponents() {
    static QList<ScriptedDialUp*> components;
    return components;
}

// The tail is appended as it is, unquoted, so it has to bring its own leading blank.
void printBox(const char* kind, const QString& caption, const QString& text,
              const QByteArray& tail = {}) {
    // Open for the moment it takes, as a real box is while it waits.
    const OpenMessageBox open;
    Transcript::print(QByteArray(kind) + ' ' + quote(caption) + ' ' + quote(text) + tail);
}

}  // namespace

QList<QByteArray> matchingPaths(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder =
        slash < 0 ? QByteArray(".") : path.left(std::max<qsizetype>(slash, 1));
    const QByteArray pattern = path.mid(slash + 1);
    if (!pattern.contains('*') && !pattern.contains('?') && !pattern.contains('[')) return {path};
    QList<QByteArray> names;
    std::error_code error;
    // With the error code a folder that cannot be opened gives an empty loop instead of an
    // exception, and the pattern is then returned unchanged.
    for (const auto& entry : std::filesystem::directory_iterator(folder.toStdString(), error)) {
        const std::string name = entry.path().filename().string();
        // FNM_PERIOD keeps a leading dot from matching a wildcard: "*" passes over ".hidden",
        // while ".*" finds it.
        if (::fnmatch(pattern.constData(), name.c_str(), FNM_PERIOD) == 0)
            names.append(QByteArray::fromStdString(name));
    }
    // Unmatched, the pattern stays as it is, as a shell leaves it.
    if (names.isEmpty()) return {path};
    // A directory is listed in no particular order; sorting makes the transcript the same on every
    // run.
    std::sort(names.begin(), names.end());
    QList<QByteArray> paths;
    for (const QByteArray& name : names)
        paths.append(slash < 0 ? name : path.left(slash + 1) + name);
    return paths;
}

void ScriptedMessageBoxes::message(const QString& caption, const QString& text) {
    printBox("message", caption, text);
}

void ScriptedMessageBoxes::information(const QString& caption, const QString& text) {
    printBox("information", caption, text);
}

// The queue is shared by question(), ask() and the replace question of saveFile(), so answers must
// be queued in the order in which these come up.
Answer ScriptedMessageBoxes::next() {
    if (world_.answers.empty()) return Answer::No;
    const Answer answer = world_.answers.front();
    world_.answers.pop_front();
    return answer;
}

bool ScriptedMessageBoxes::question(const QString& caption, const QString& text) {
    // A box without Cancel is answered No by Escape, as the real one is.
    const bool yes = next() == Answer::Yes;
    printBox("question", caption, text, yes ? " -> yes" : " -> no");
    return yes;
}

// The default answer only shows in the printed line; the result comes from the queue, and is No
// when that is empty, whatever the default. A queued cancel for a box without Cancel and with
// default No prints " default no -> no".
Answer ScriptedMessageBoxes::ask(const QString& caption, const QString& text, bool withCancel,
                                 Answer defaultAnswer) {
    Answer answer = next();
    if (answer == Answer::Cancel && !withCancel) answer = Answer::No;
    // The line says what differs from the plain question: Cancel, and a default other than Yes.
    QByteArray tail = withCancel ? " with cancel" : "";
    if (defaultAnswer == Answer::No) tail += " default no";
    if (defaultAnswer == Answer::Cancel && withCancel) tail += " default cancel";
    tail += answer == Answer::Yes ? " -> yes" : answer == Answer::No ? " -> no" : " -> cancel";
    printBox("question", caption, text, tail);
    return answer;
}

void ScriptedMessageBoxes::error(const QString& caption, const QString& text) {
    printBox("error", caption, text);
}

// No value means cancel, whether the script queued it or the queue is empty. Patterns are matched
// when the dialog opens, so files made after the `choose` command count too.
std::optional<QList<QByteArray>> ScriptedFileDialogs::nextChoice() {
    if (world_.choices.empty()) return std::nullopt;
    const std::optional<QList<QByteArray>> choice = world_.choices.front();
    world_.choices.pop_front();
    if (!choice) return std::nullopt;
    QList<QByteArray> paths;
    for (const QByteArray& path : *choice) paths.append(matchingPaths(path));
    return paths;
}

// first() needs a list that is not empty. matchingPaths() gives at least one path for each one
// chosen, so any choice that names a path meets this.
std::optional<std::string> ScriptedFileDialogs::next(const char* dialog) {
    const std::optional<QList<QByteArray>> choice = nextChoice();
    // A dialog for one file takes the first of several.
    Transcript::print(QByteArray(dialog) + " -> " + (choice ? quote(choice->first()) : "cancel"));
    if (!choice) return std::nullopt;
    return choice->first().toStdString();
}

std::optional<std::vector<std::string>> ScriptedFileDialogs::openFiles(QWidget*,
                                                                       const FileDialogSettings&) {
    const std::optional<QList<QByteArray>> choice = nextChoice();
    if (!choice) {
        Transcript::print("open-files-dialog -> cancel");
        return std::nullopt;
    }
    const auto count = choice->size();
    Transcript::print("open-files-dialog -> " + QByteArray::number(count) +
                      (count == 1 ? " file" : " files"));
    std::vector<std::string> paths;
    for (const QByteArray& path : *choice) paths.push_back(path.toStdString());
    return paths;
}

std::optional<std::string> ScriptedFileDialogs::openFile(QWidget*, const FileDialogSettings&) {
    return next("open-dialog");
}

// Each round takes a new choice, and the loop ends at the latest when the queue is empty, since
// that counts as cancel. With choices a and b, where a exists and b does not, and the answer no,
// it prints a, the refused replacement, then b, and returns b.
std::optional<std::string> ScriptedFileDialogs::saveFile(QWidget*, const FileDialogSettings&) {
    while (true) {
        std::optional<std::string> chosen = next("save-dialog");
        std::error_code ignored;
        // A name holding a NUL names no file: the system refuses it when it is written.
        if (!chosen || chosen->find('\0') != std::string::npos ||
            !std::filesystem::exists(*chosen, ignored) ||
            std::filesystem::is_directory(*chosen, ignored))
            return chosen;
        // The dialog's own question before a file that exists is replaced; No leaves the
        // dialog open for another choice.
        bool replace = false;
        // Without a queued answer the file is not replaced, and the dialog asks for its next
        // choice.
        if (!world_.answers.empty()) {
            replace = world_.answers.front() == Answer::Yes;
            world_.answers.pop_front();
        }
        Transcript::print("replace " + quote(QByteArray::fromStdString(*chosen)) +
                          (replace ? " -> yes" : " -> no"));
        if (replace) return chosen;
    }
}

OpenOutcome ScriptedShell::open(const std::string& target) {
    Transcript::print("shell-open " + quote(QByteArray::fromStdString(target)));
    if (world_.shellOutcomes.empty()) return OpenOutcome::Opened;
    const OpenOutcome outcome = world_.shellOutcomes.front();
    world_.shellOutcomes.pop_front();
    return outcome;
}

void ScriptedClipboard::setText(const QString& text) {
    world_.clipboardText = text;
}

// Keeps its own copy of the phone book, taken when the component is created.
ScriptedDialUp::ScriptedDialUp(const QStringList& phonebook) : phonebook_(phonebook) {
    aliveComponents().append(this);
}

// Hangs up while still in the list; this prints "hang-up" only if a call was under way or
// connected.
ScriptedDialUp::~ScriptedDialUp() {
    HangUp();
    aliveComponents().removeOne(this);
}

// Only marks the listing as pending and posts the answer, so EntriesListed comes after the caller
// has returned to the event loop. The method is looked up by name, which is why answerListing is
// Q_INVOKABLE.
void ScriptedDialUp::EnumerateEntries() {
    EntryNames.clear();
    listingPending_ = true;
    QMetaObject::invokeMethod(this, "answerListing", Qt::QueuedConnection);
}

void ScriptedDialUp::awaitEntries() {
    answerListing();
}

// Reached both from the loop and from awaitEntries(). Whichever comes first clears the flag, so
// the other does nothing and the signal is sent once for a listing.
void ScriptedDialUp::answerListing() {
    if (!listingPending_) return;
    listingPending_ = false;
    for (const QString& name : phonebook_) {
        // Counts the names taken, not those read, so empty names use up none of the 20 places.
        if (EntryNames.size() == MaximumEntries) break;
        if (!name.isEmpty()) EntryNames.append(name);
    }
    emit EntriesListed();
}

// A call still held is dropped first, so dialling again prints "hang-up" before the new "dial"
// line.
void ScriptedDialUp::DialEntry() {
    HangUp();
    Transcript::print("dial " + quote(EntryName) + " user " + quote(UserName) + " password " +
                      quote(Password));
    state_ = State::Dialling;
}

void ScriptedDialUp::HangUp() {
    if (state_ == State::Idle) return;
    state_ = State::Idle;
    Transcript::print("hang-up");
}

// The state changes before the signal, so a slot that calls HangUp() finds a connection to end.
void ScriptedDialUp::completeDial() {
    state_ = State::Connected;
    emit OnConnect();
}

const QList<ScriptedDialUp*>& ScriptedDialUp::alive() {
    return aliveComponents();
}

std::unique_ptr<DialUp> ScriptedDialUpFactory::create() {
    return std::make_unique<ScriptedDialUp>(world_.phonebook);
}

// The settings path is built from settingsFolder_, which must therefore stay declared before
// settings_.
ScriptedServices::ScriptedServices(OutsideWorld& world)
    : settings_(settingsFolder_.filePath(QStringLiteral("quendrix.conf"))),
      boxes_(world),
      dialogs_(world),
      shell_(world),
      clipboard_(world),
      dialUp_(world) {}

// Hands over the addresses of members, so this object has to outlive the program's use of its
// services.
void ScriptedServices::install() {
    installServices({&boxes_, &dialogs_, &shell_, &clipboard_, &dialUp_, &settings_});
}

// What is left after the three named settings is `unusable`. `recent` without paths saves an empty
// list.
void ScriptedServices::remember(const QList<QByteArray>& arguments) {
    const QByteArray& what = arguments.at(0);
    if (what == "folder") return settings_.saveWorkingFolder(arguments.at(1).toStdString());
    if (what == "play") return settings_.savePlayInBrowsers(arguments.at(1) == "on");
    if (what == "recent") {
        std::vector<std::string> pages;
        for (qsizetype i = 1; i < arguments.size(); ++i)
            pages.push_back(arguments.at(i).toStdString());
        return settings_.saveRecentPages(pages);
    }
    // A folder in the file's place: it can be neither read nor written, even by root.
    const QString file = settings_.fileName();
    QFile::remove(file);
    QDir().mkpath(file);
}

// Gives three lines in a fixed order; without recent pages the last one is just "remembered
// recent".
QList<QByteArray> ScriptedServices::describeRemembered() {
    const Remembered remembered = settings_.load();
    QByteArray recent = "remembered recent";
    for (const std::string& page : remembered.recentPages)
        recent += ' ' + quote(QByteArray::fromStdString(page));
    return {"remembered folder " + quote(QByteArray::fromStdString(remembered.workingFolder)),
            QByteArray("remembered play ") + (remembered.playInBrowsers ? "on" : "off"), recent};
}

}  // namespace quendrix::drive
