// SPDX-License-Identifier: MIT
// The seam to the outside world: everything the program asks of the desktop goes through
// these small interfaces. The program installs the Qt implementations; the scenario driver
// and the tests install scripted ones.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace quendrix {

// The buttons of a question box, and the one that was pressed (or that Enter presses).
enum class Answer { Yes, No, Cancel };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // No icon, one OK button.
    virtual void message(const QString& caption, const QString& text) = 0;
    // Information icon, one OK button.
    virtual void information(const QString& caption, const QString& text) = 0;
    // Information icon, Yes and No; true for Yes.
    virtual bool question(const QString& caption, const QString& text) = 0;
    // Information icon, Yes and No, and Cancel when withCancel; `defaultAnswer` is the button
    // that Enter presses. A box closed without a button answers Cancel, or No without one.
    // By default asked through question(), for stand-ins that answer only Yes or No.
    virtual Answer ask(const QString& caption, const QString& text, bool withCancel,
                       Answer defaultAnswer);
    // The application's error box: stop icon, one OK button; text as shown.
    virtual void error(const QString& caption, const QString& text) = 0;
};

struct FileDialogSettings {
    QString filter;          // Qt form: "All Files (*.*);;JPEG (*.jpg);;GIF (*.gif)"
    QString selectedFilter;  // the entry chosen when the dialog opens
    QString defaultSuffix;   // without the dot
    // The open dialogs take only names of files that exist: a name typed that is not
    // there is refused by the dialog itself, which stays open.
    bool existingOnly = false;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The full path of the chosen file as the system's bytes (a name need not be valid
    // text), or nothing when cancelled.
    virtual std::optional<std::string> openFile(QWidget* parent, const FileDialogSettings&) = 0;
    virtual std::optional<std::string> saveFile(QWidget* parent, const FileDialogSettings&) = 0;
    // Several files chosen at once, each by its full path in the order the dialog gives
    // them; nothing when cancelled. Only files that exist can be chosen.
    virtual std::optional<std::vector<std::string>> openFiles(QWidget* parent,
                                                              const FileDialogSettings&) = 0;
};

// What became of a shell open request.
enum class OpenOutcome {
    Opened,       // handed to the desktop's program for it
    NoProgram,    // no launcher, or nothing is set up to open it
    FileMissing,  // the file that the path names is not there
};

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file path (the system's bytes: a name need not be valid text) or an address
    // (scheme included) with the desktop's program for it.
    virtual OpenOutcome open(const std::string& target) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString& text) = 0;
};

// A dial-up connection component, as the connection dialog holds one.
class DialUp : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~DialUp() override = default;

    // Empties EntryNames and starts asking the system for its entries; returns at once,
    // so that nothing waits for the system. EntriesListed follows once, from the event
    // loop, with EntryNames holding the names in the system's order, at most 20, empty
    // names skipped; an error leaves the list empty.
    virtual void EnumerateEntries() = 0;
    // Waits for a listing under way to answer, within the component's own time limit;
    // EntriesListed is emitted inside the wait. Returns at once when none is under way.
    virtual void awaitEntries() = 0;
    // Hangs up an attempt or connection of its own first, then starts dialling EntryName
    // with UserName and Password; returns at once.
    virtual void DialEntry() = 0;
    // Hangs up the attempt or connection that it holds, if any.
    virtual void HangUp() = 0;

    QStringList EntryNames;
    QString EntryName;
    QString UserName;
    QString Password;

signals:
    // The listing started by EnumerateEntries has answered.
    void EntriesListed();
    // The connection is established (raised only while the component holds the attempt).
    void OnConnect();
};

class DialUpFactory {
public:
    virtual ~DialUpFactory() = default;
    virtual std::unique_ptr<DialUp> create() = 0;
};

// What the program remembers between runs. Paths are the system's bytes.
struct Remembered {
    std::string workingFolder;  // empty: none remembered
    bool playInBrowsers = false;
    std::vector<std::string> recentPages;  // most recent first
};

// Where the remembered settings are kept. A store that cannot be read gives the defaults,
// and one that cannot be written keeps nothing: neither is ever an error.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual Remembered load() = 0;
    // Each part on its own, so that two programs running at once lose only what both change.
    virtual void saveWorkingFolder(const std::string& folder) = 0;
    virtual void savePlayInBrowsers(bool play) = 0;
    virtual void saveRecentPages(const std::vector<std::string>& pages) = 0;
};

struct Services {
    MessageBoxes* boxes = nullptr;
    FileDialogs* dialogs = nullptr;
    Shell* shell = nullptr;
    Clipboard* clipboard = nullptr;
    DialUpFactory* dialUp = nullptr;
    // None: nothing is remembered (a test that builds the windows without settings).
    SettingsStore* settings = nullptr;
};

// The services in force; installed once before the windows are created.
Services& services();
void installServices(const Services& installed);

// The Qt implementations, for the real program.
Services qtServices();

}  // namespace quendrix
