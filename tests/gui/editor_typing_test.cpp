// SPDX-License-Identifier: MIT
// Typing into the real windows with the keyboard focus where a user's keys go: the font
// size box keeps exactly what is typed, and a one-line field cleans out a pasted or set
// line break inside its own change, so its change handler runs once with the clean text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "editor/font_window.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "test_windows.h"
#include "widgets/control_builders.h"
#include "widgets/explorer_button.h"

namespace quendrix {
namespace {

using testing_support::SilentBoxes;

class EditorTyping : public ::testing::Test {
protected:
    void SetUp() override {
        application = testing_support::buildWindows(boxes);
        // The start-up step would show the directory dialog in the middle of the typing.
        control<QTimer>(application->mainWindow(), "Timer1")->stop();
    }
    void TearDown() override { application.reset(); }

    SilentBoxes boxes;
    std::unique_ptr<Application> application;
};

TEST_F(EditorTyping, TheFontSizeBoxStoresWhatIsTypedUnchanged) {
    FontWindow* dialog = &application->fontWindow();
    dialog->show();
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // Each is the first character of an item of the list ("48", "10", "36", "72").
    for (const char* typed : {"4", "1", "3", "7", "2", "14"}) {
        control<QComboBox>(*dialog, "fntsize")->setFocus();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return control<QComboBox>(*dialog, "fntsize")->hasFocus(); }));
        control<QComboBox>(*dialog, "fntsize")->lineEdit()->selectAll();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
        EXPECT_EQ(control<QComboBox>(*dialog, "fntsize")->currentText(),
                  QString::fromLatin1(typed));
        QTest::mouseClick(control<ExplorerButton>(*dialog, "ExplorerButton1"), Qt::LeftButton);
        EXPECT_EQ(application->state().project.Settings.FontSize, typed);
        dialog->show();
        QApplication::setActiveWindow(dialog);
    }
}

TEST_F(EditorTyping, ASetTextWithBreaksChangesTheFieldOnceToTheCleanText) {
    QLineEdit* edit = control<QLineEdit>(application->mainWindow(), "A_text");
    edit->setText(QStringLiteral("start"));
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    edit->setText(QStringLiteral("a\r\nb\nc\u2029d"));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("a b c d"));
    EXPECT_EQ(edit->text(), QStringLiteral("a b c d"));
    // The same text again changes nothing and runs nothing.
    edit->setText(QStringLiteral("a b c d"));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(EditorTyping, APastedBreakBecomesOneBlankAtTheCursor) {
    MainWindow* window = &application->mainWindow();
    window->show();
    QLineEdit* edit = control<QLineEdit>(*window, "html_title");
    edit->setText(QStringLiteral("MyPage"));
    edit->setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral("\r\nnew\u2028"));
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    edit->paste();
    EXPECT_EQ(edit->text(), QStringLiteral("My new Page"));
    EXPECT_EQ(edit->cursorPosition(), 7);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(EditorTyping, TheEditableComboBoxCleansItsText) {
    QComboBox* box = control<QComboBox>(application->fontWindow(), "fntsize");
    box->setEditText(QStringLiteral("1\n2\0003"));
    EXPECT_EQ(box->currentText(), QStringLiteral("1 23"));
}

}  // namespace
}  // namespace quendrix
