// SPDX-License-Identifier: MIT
// The outside world as a script sees it: every box, dialog, shell request and dial-up step
// is printed when it happens, and the answers come from the script's queues.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "services/qt_settings.h"
#include "services/services.h"

namespace quendrix::drive {

// The path, or when its last part holds a pattern (* ? [...]) the paths of the names in its
// folder that match it, sorted bytewise; a pattern that matches nothing stays as it is.
QList<QByteArray> matchingPaths(const QByteArray& path);

// What the script has said about the outside world so far.
struct OutsideWorld {
    std::deque<Answer> answers;                            // `answer yes|no|cancel`
    std::deque<std::optional<QList<QByteArray>>> choices;  // `choose PATH...` / `cancel`
    QStringList phonebook;                                 // `phonebook NAME...`
    std::deque<OpenOutcome> shellOutcomes;                 // `shell fails [missing]`
    QString clipboardText;
};

class ScriptedMessageBoxes : public MessageBoxes {
public:
    explicit ScriptedMessageBoxes(OutsideWorld& world) : world_(world) {}
    void message(const QString& caption, const QString& text) override;
    void information(const QString& caption, const QString& text) override;
    bool question(const QString& caption, const QString& text) override;
    Answer ask(const QString& caption, const QString& text, bool withCancel,
               Answer defaultAnswer) override;
    void error(const QString& caption, const QString& text) override;

private:
    Answer next();
    OutsideWorld& world_;
};

class ScriptedFileDialogs : public FileDialogs {
public:
    explicit ScriptedFileDialogs(OutsideWorld& world) : world_(world) {}
    std::optional<std::string> openFile(QWidget* parent, const FileDialogSettings&) override;
    std::optional<std::string> saveFile(QWidget* parent, const FileDialogSettings&) override;
    std::optional<std::vector<std::string>> openFiles(QWidget* parent,
                                                      const FileDialogSettings&) override;

private:
    // The next queued answer, its patterns matched against the folders now.
    std::optional<QList<QByteArray>> nextChoice();
    std::optional<std::string> next(const char* dialog);
    OutsideWorld& world_;
};

class ScriptedShell : public Shell {
public:
    explicit ScriptedShell(OutsideWorld& world) : world_(world) {}
    OpenOutcome open(const std::string& target) override;

private:
    OutsideWorld& world_;
};

class ScriptedClipboard : public Clipboard {
public:
    explicit ScriptedClipboard(OutsideWorld& world) : world_(world) {}
    void setText(const QString& text) override;

private:
    OutsideWorld& world_;
};

// The dial-up component: it lists the script's phone book, answering from the loop as the
// system does, and dials nothing; `connect` makes the attempt under way succeed.
class ScriptedDialUp : public DialUp {
    Q_OBJECT
public:
    explicit ScriptedDialUp(const QStringList& phonebook);
    ~ScriptedDialUp() override;  // hangs up what it holds, as the real component does

    void EnumerateEntries() override;
    void awaitEntries() override;
    void DialEntry() override;
    void HangUp() override;

    bool dialling() const { return state_ == State::Dialling; }
    // The attempt under way succeeds.
    void completeDial();

    // Every component alive, oldest first.
    static const QList<ScriptedDialUp*>& alive();

private:
    Q_INVOKABLE void answerListing();

    enum class State { Idle, Dialling, Connected };
    QStringList phonebook_;
    bool listingPending_ = false;
    State state_ = State::Idle;
};

class ScriptedDialUpFactory : public DialUpFactory {
public:
    explicit ScriptedDialUpFactory(OutsideWorld& world) : world_(world) {}
    std::unique_ptr<DialUp> create() override;

private:
    OutsideWorld& world_;
};

// All the stand-ins, installed as the program's services while they live. The settings are
// the program's own, kept in a settings folder of the run's own, outside the scratch folder.
class ScriptedServices {
public:
    explicit ScriptedServices(OutsideWorld& world);
    void install();

    // `remember folder PATH`, `remember play on|off`, `remember recent PATH...`,
    // `remember unusable`: what the next start finds remembered.
    void remember(const QList<QByteArray>& arguments);
    // `print remembered`: what is remembered now, one line a setting.
    QList<QByteArray> describeRemembered();

private:
    QTemporaryDir settingsFolder_;
    QtSettingsStore settings_;
    ScriptedMessageBoxes boxes_;
    ScriptedFileDialogs dialogs_;
    ScriptedShell shell_;
    ScriptedClipboard clipboard_;
    ScriptedDialUpFactory dialUp_;
};

}  // namespace quendrix::drive
