// SPDX-License-Identifier: MIT
// The Qt message boxes, file dialogs and clipboard as the user meets them: each box and
// dialog is looked at while it is open and answered as a user would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <ostream>

#include "services/qt_file_dialogs.h"
#include "services/qt_message_boxes.h"
#include "services/services.h"

namespace quendrix {
namespace {

// Runs inspect on the next modal window that opens, from inside its own loop.
void whenModalOpens(const std::function<void(QWidget*)>& inspect) {
    // Call this before the call that opens the window, as that one blocks: the timer fires inside
    // the window's loop. The function is copied into the handler, so a temporary may be passed,
    // but what it refers to must last until the window has closed.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        // Stopped before inspect runs, so that inspect is called once even if it enters a further
        // event loop, as accepting a save dialog with a question does. The timer is deleted later
        // because this code runs in its own signal.
        poll->stop();
        poll->deleteLater();
        inspect(modal);
    });
    poll->start();
}

// There is no flag for a box that never opened: the caption and text then stay empty and fail the
// comparison with the expected ones.
struct BoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
};

// Looks at the box, then presses answer.
void answerBox(BoxSeen& seen, QMessageBox::StandardButton answer) {
    whenModalOpens([&seen, answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Some other modal window is closed unread, so that the call waiting on it returns and the
        // checks on the untouched values fail.
        if (!box) {
            modal->close();
            return;
        }
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                box->textFormat()};
        // A box without the wanted button gives null here. Closing it instead keeps the test from
        // waiting on a box that nobody answers.
        if (QAbstractButton* button = box->button(answer))
            button->click();
        else
            box->close();
    });
}

enum class Kind { message, information, question, error };

struct BoxCase {
    const char* name;
    Kind kind;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton answer;
    // Only question gives a result. For the other kinds the test's result keeps its initial true,
    // so their cases expect true.
    bool expected;
};

// Test names carry the case's name, not its bytes.
void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

class MessageBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBox, ShowsItsIconButtonsCaptionAndText) {
    const BoxCase& c = GetParam();
    QtMessageBoxes boxes;
    BoxSeen seen;
    answerBox(seen, c.answer);
    // The space at the end belongs to the caption and must arrive unchanged.
    const QString caption = QStringLiteral("Quendrix ");
    // The tags check that text is shown literally: the box must be set to plain text, or Qt could
    // take them for markup and show a bold 12.
    const QString text = QStringLiteral("'<b>12</b>' is not a valid integer value.");
    bool result = true;
    switch (c.kind) {
        case Kind::message:
            boxes.message(caption, text);
            break;
        case Kind::information:
            boxes.information(caption, text);
            break;
        case Kind::question:
            result = boxes.question(caption, text);
            break;
        case Kind::error:
            boxes.error(caption, text);
            break;
    }
    // The box calls return only once answerBox has pressed a button, so the values seen are
    // complete from here on.
    EXPECT_EQ(seen.caption, caption);
    EXPECT_EQ(seen.text, text);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(result, c.expected);
}

// Question comes twice, once for each answer, and is expected to carry the Information icon, not
// Qt's Question icon.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBox,
    ::testing::Values(BoxCase{"Plain", Kind::message, QMessageBox::NoIcon, QMessageBox::Ok,
                              QMessageBox::Ok, true},
                      BoxCase{"Information", Kind::information, QMessageBox::Information,
                              QMessageBox::Ok, QMessageBox::Ok, true},
                      BoxCase{"QuestionYes", Kind::question, QMessageBox::Information,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, true},
                      BoxCase{"QuestionNo", Kind::question, QMessageBox::Information,
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No, false},
                      BoxCase{"Error", Kind::error, QMessageBox::Critical, QMessageBox::Ok,
                              QMessageBox::Ok, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBoxLoop, TimersGoOnFiringWhileABoxWaits) {
    QtMessageBoxes boxes;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();
    // The box stays open until the other timer has ticked three times, which it can do only if the
    // box's loop goes on delivering timer events.
    whenModalOpens([&ticks](QWidget* modal) {
        auto* wait = new QTimer;
        QObject::connect(wait, &QTimer::timeout, [wait, modal, &ticks] {
            if (ticks < 3) return;
            wait->deleteLater();
            modal->close();
        });
        // Ticks from before the box was visible are dropped, so the three that close it all fall
        // while it waits.
        ticks = 0;
        wait->start(5);
    });
    boxes.message(QStringLiteral("Quendrix "), QStringLiteral("Connection established"));
    EXPECT_GE(ticks, 3);
}

// The file mode and the modal flag start at values the tests do not expect, so a dialog that was
// never looked at fails those checks.
struct DialogSeen {
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::ExistingFile;
    bool confirmsOverwrite = true;
    bool modal = false;
    QStringList filters;
    QString selectedFilter;
    QString suffix;
};

// Looks at the dialog, then chooses name (relative to its folder) or cancels when empty.
void answerDialog(DialogSeen& seen, const QString& folder, const QString& name) {
    whenModalOpens([&seen, folder, name](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        // The values follow the order of the fields. The third is turned round: Qt's option says
        // not to confirm, the field says that the dialog does. All are copied before the dialog is
        // answered.
        seen = {dialog->acceptMode(),
                dialog->fileMode(),
                !dialog->testOption(QFileDialog::DontConfirmOverwrite),
                dialog->isModal(),
                dialog->nameFilters(),
                dialog->selectedNameFilter(),
                dialog->defaultSuffix()};
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        // As the user types the name into the dialog's file name box.
        auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!nameBox) {
            dialog->reject();
            return;
        }
        // The full path makes the answer independent of the folder in which the dialog happens to
        // open.
        nameBox->setText(folder + QLatin1Char('/') + name);
        // The cast is needed because QFileDialog makes accept() protected. If the name exists in a
        // save dialog, this call waits until the question about replacing the file is answered.
        static_cast<QDialog*>(dialog)->accept();  // as the Open or Save button does
        // A dialog that did not take the name fails the test instead of waiting for ever.
        QTimer::singleShot(2000, dialog, [dialog] { dialog->reject(); });
    });
}

// The chosen filter is given by its name without the pattern, and "*.*" is turned into "*", so the
// dialog is expected to start on "All Files (*)".
const FileDialogSettings ImageSettings{QStringLiteral("All Files (*.*);;JPEG (*.jpg);;GIF (*.gif)"),
                                       QStringLiteral("All Files"), QStringLiteral("gif")};
const FileDialogSettings SnippetSettings{QStringLiteral("txt (*.txt)"), QString(),
                                         QStringLiteral("txt")};

// These settings lead to the AnyFile mode, in which an open dialog hands back a name without
// asking whether the file is there.
TEST(FileDialogs, TheOpenDialogTakesANameThatDoesNotExist) {
    QTemporaryDir folder;
    DialogSeen seen;
    answerDialog(seen, folder.path(), QStringLiteral("missing.jpg"));
    const std::optional<std::string> chosen = QtFileDialogs().openFile(nullptr, ImageSettings);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen,
              QFile::encodeName(folder.filePath(QStringLiteral("missing.jpg"))).toStdString());
    EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(seen.fileMode, QFileDialog::AnyFile);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.filters, (QStringList{"All Files (*)", "JPEG (*.jpg)", "GIF (*.gif)"}));
    EXPECT_EQ(seen.selectedFilter, QStringLiteral("All Files (*)"));
    EXPECT_EQ(seen.suffix, QStringLiteral("gif"));
}

// The question the save dialog asks itself before a file that exists is replaced: its
// text is noted and it is answered; a dialog left open afterwards is cancelled.
void answerReplaceQuestion(QString& asked, QMessageBox::StandardButton answer) {
    // This runs beside the timer of answerDialog. While the file dialog is the topmost modal
    // window the cast gives null and polling goes on; it succeeds only when the question lies over
    // the dialog.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &asked, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        asked = box->text();
        // Taken before the click, because the box may be gone once it has been answered.
        QWidget* dialog = box->parentWidget();
        box->button(answer)->click();
        // After No the file dialog is still open and saveFile still waits. The zero timer cancels
        // the dialog only after this handler has returned; with the dialog as its context, it does
        // nothing if the dialog goes first.
        if (answer != QMessageBox::Yes && dialog)
            QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->reject(); });
    });
    poll->start(10);
}

TEST(FileDialogs, TheSaveDialogAsksBeforeItReplacesAFileAndAddsItsSuffix) {
    QTemporaryDir folder;
    // An empty file is enough, since the question depends only on whether the name exists.
    QFile existing(folder.filePath(QStringLiteral("old.txt")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const std::string old =
        QFile::encodeName(folder.filePath(QStringLiteral("old.txt"))).toStdString();

    // A new name: no question, the suffix added.
    DialogSeen seen;
    // "snippet" has no suffix and the settings give "txt", so the name that comes back ends in
    // snippet.txt.
    answerDialog(seen, folder.path(), QStringLiteral("snippet"));
    std::optional<std::string> chosen = QtFileDialogs().saveFile(nullptr, SnippetSettings);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen,
              QFile::encodeName(folder.filePath(QStringLiteral("snippet.txt"))).toStdString());
    EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
    EXPECT_TRUE(seen.confirmsOverwrite);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.filters, QStringList{QStringLiteral("txt (*.txt)")});
    EXPECT_EQ(seen.suffix, QStringLiteral("txt"));

    // A file that exists: the dialog asks; Yes gives the name.
    QString asked;
    answerDialog(seen, folder.path(), QStringLiteral("old.txt"));
    // Both helpers must be set up before saveFile: the first types the name and accepts, which
    // opens the question, and the second answers it from inside that nested loop.
    answerReplaceQuestion(asked, QMessageBox::Yes);
    chosen = QtFileDialogs().saveFile(nullptr, SnippetSettings);
    EXPECT_TRUE(asked.contains(QStringLiteral("old.txt"))) << asked.toStdString();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, old);

    // No keeps the dialog open; cancelled then, it gives nothing.
    asked.clear();
    answerDialog(seen, folder.path(), QStringLiteral("old.txt"));
    answerReplaceQuestion(asked, QMessageBox::No);
    chosen = QtFileDialogs().saveFile(nullptr, SnippetSettings);
    // The text was cleared before this round, so finding some again proves that the question was
    // put a second time.
    EXPECT_FALSE(asked.isEmpty());
    EXPECT_FALSE(chosen.has_value());
}

TEST(FileDialogs, CancellingGivesNothing) {
    QTemporaryDir folder;
    DialogSeen seen;
    answerDialog(seen, folder.path(), QString());
    EXPECT_FALSE(QtFileDialogs().openFile(nullptr, ImageSettings).has_value());
    answerDialog(seen, folder.path(), QString());
    EXPECT_FALSE(QtFileDialogs().saveFile(nullptr, SnippetSettings).has_value());
}

// The three settings come first, then what each of them should become, in the same order.
struct SettingCase {
    const char* name;
    QString filter;
    QString selected;
    QString suffix;
    QStringList expectedFilters;
    QString expectedSelected;
    QString expectedSuffix;
};

// Test names carry the case's name, not its bytes.
void PrintTo(const SettingCase& c, std::ostream* out) {
    *out << c.name;
}

class DialogSettings : public ::testing::TestWithParam<SettingCase> {};

TEST_P(DialogSettings, BecomeTheDialogsFiltersAndSuffix) {
    const SettingCase& c = GetParam();
    const QStringList filters = dialogNameFilters(c.filter);
    EXPECT_EQ(filters, c.expectedFilters);
    // The choice is looked up in the converted list, not in the raw setting: "JPEG" finds "JPEG
    // (*.jpg)", while "GIF" is not among the filters of its case and gives an empty string.
    EXPECT_EQ(dialogSelectedFilter(filters, c.selected), c.expectedSelected);
    EXPECT_EQ(dialogDefaultSuffix(c.suffix), c.expectedSuffix);
}

// A suffix may be written as "*.txt", ".txt" or plain "gif"; the star and the dot are dropped. In
// the last case "*.*" becomes "*" beside another pattern, and the two spaces between them become
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogSettings,
    ::testing::Values(
        SettingCase{"ChosenByName",
                    "All Files (*.*);;JPEG (*.jpg)",
                    "JPEG",
                    "gif",
                    {"All Files (*)", "JPEG (*.jpg)"},
                    "JPEG (*.jpg)",
                    "gif"},
        SettingCase{"ChosenWhole",
                    "All Files (*.*);;JPEG (*.jpg)",
                    "JPEG (*.jpg)",
                    "*.txt",
                    {"All Files (*)", "JPEG (*.jpg)"},
                    "JPEG (*.jpg)",
                    "txt"},
        SettingCase{"NoneChosen", "txt (*.txt)", "", ".txt", {"txt (*.txt)"}, "", "txt"},
        SettingCase{"UnknownChoice", "txt (*.txt)", "GIF", "", {"txt (*.txt)"}, "", ""},
        SettingCase{
            "StarDotStarAmongOthers", "Mixed (*.*  *.jpg)", "", "", {"Mixed (* *.jpg)"}, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The text is read back through Qt's clipboard itself, so the quotes and both CR LF line ends must
// have survived unchanged.
TEST(QtClipboard, HoldsTheTextAsGiven) {
    const QString text = QStringLiteral("<applet code=\"quendrix1.class\">\r\n</applet>\r\n");
    qtServices().clipboard->setText(text);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

TEST(InstalledServices, AreTheOnesInForce) {
    // The installed services are shared by the whole process, so the earlier ones are kept here
    // and put back at the end for the tests that follow.
    const Services before = services();
    const Services qt = qtServices();
    installServices(qt);
    // These compare pointers: the very objects that were installed must come back, not equal ones.
    EXPECT_EQ(services().boxes, qt.boxes);
    EXPECT_EQ(services().dialogs, qt.dialogs);
    EXPECT_EQ(services().shell, qt.shell);
    EXPECT_EQ(services().clipboard, qt.clipboard);
    EXPECT_EQ(services().dialUp, qt.dialUp);
    ASSERT_NE(qt.dialUp, nullptr);
    EXPECT_NE(qt.dialUp->create(), nullptr);
    installServices(before);
    EXPECT_EQ(services().shell, before.shell);
}

}  // namespace
}  // namespace quendrix
