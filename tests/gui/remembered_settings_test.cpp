// SPDX-License-Identifier: MIT
// The settings remembered between runs, in a settings file of the test's own, and the
// question box with a chosen default button and Cancel.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "services/qt_message_boxes.h"
#include "services/qt_settings.h"

namespace quendrix {
namespace {

using Pages = std::vector<std::string>;

// Stores are built on paths inside a temporary folder that each test gets anew and that goes with
// the test, so no test sees another's settings. A further store on the same path plays the next
// run of the program.
class RememberedSettings : public ::testing::Test {
protected:
    // Only builds the path and creates nothing, so a test decides whether a file, a folder or
    // nothing is there before a store uses it.
    QString file(const QString& name = QStringLiteral("quendrix.conf")) const {
        return folder.filePath(name);
    }
    QTemporaryDir folder;
};

TEST_F(RememberedSettings, WhatOneRunSavesTheNextRunLoads) {
    {
        // The inner scope destroys this store before the next one is made, as the end of a run
        // would.
        QtSettingsStore first(file());
        first.saveWorkingFolder("/home/ann/site");
        first.savePlayInBrowsers(true);
        // The pages are not in alphabetical order, so a store that sorted them would fail the
        // comparison below.
        first.saveRecentPages({"/home/ann/site/b.htm", "/home/ann/site/a.htm"});
    }
    QtSettingsStore next(file());
    const Remembered loaded = next.load();
    EXPECT_EQ(loaded.workingFolder, "/home/ann/site");
    EXPECT_TRUE(loaded.playInBrowsers);
    EXPECT_EQ(loaded.recentPages, (Pages{"/home/ann/site/b.htm", "/home/ann/site/a.htm"}));

    // Each part is saved on its own: the others stay as they were.
    next.savePlayInBrowsers(false);
    // One page replaces two: an entry left over from the longer list would show in the exact
    // comparison below.
    next.saveRecentPages({"/c.htm"});
    // Read through a third store while the second still exists, so a save has to reach other
    // stores without waiting for its own store's destruction.
    const Remembered again = QtSettingsStore(file()).load();
    EXPECT_EQ(again.workingFolder, "/home/ann/site");
    EXPECT_FALSE(again.playInBrowsers);
    EXPECT_EQ(again.recentPages, Pages{"/c.htm"});
}

TEST_F(RememberedSettings, NothingRememberedGivesTheDefaults) {
    const Remembered loaded = QtSettingsStore(file()).load();
    EXPECT_EQ(loaded.workingFolder, "");
    EXPECT_FALSE(loaded.playInBrowsers);
    EXPECT_EQ(loaded.recentPages, Pages{});
    // Loading must not create the file either.
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(RememberedSettings, PathsKeepTheirBytesAndCharactersOutsideAnyOneCharacterSet) {
    // These bytes are not valid UTF-8; decoding them as such and encoding them again would put
    // replacement characters in their place.
    const std::string noText = "/home/ann/\xFF\xFE site";
    // The literal is split before the "e" because that letter is a hex digit and would otherwise
    // join the \x9F escape. Quotes, "=" and ";" are in the path because they have a meaning of
    // their own in an INI file.
    const std::string text =
        "/home/ann/Gr\xC3\xBC\xC3\x9F"
        "e \xCE\xA9, \"quoted\", a=b; c";
    QtSettingsStore store(file());
    store.saveWorkingFolder(noText);
    store.saveRecentPages({text + "/x.htm", noText + "/y.htm"});
    const Remembered loaded = QtSettingsStore(file()).load();
    EXPECT_EQ(loaded.workingFolder, noText);
    EXPECT_EQ(loaded.recentPages, (Pages{text + "/x.htm", noText + "/y.htm"}));
}

TEST_F(RememberedSettings, AListWrittenByHandIsCleanedAndAnOddValueIsNoSetting) {
    QFile conf(file());
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // The seven entries are /a, an empty one, /a again, /b, /c, /d and /e. Without the empty one
    // and the repeat five remain, and the list ends after four, so /e is dropped.
    conf.write(
        "[General]\nplayInBrowsers=perhaps\nworkingFolder=@Variant(\\0\\0\\0\\x7f)\n"
        "recentPages\\size=7\nrecentPages\\1\\path=/a.htm\nrecentPages\\2\\path=\n"
        "recentPages\\3\\path=/a.htm\nrecentPages\\4\\path=/b.htm\n"
        "recentPages\\5\\path=/c.htm\nrecentPages\\6\\path=/d.htm\n"
        "recentPages\\7\\path=/e.htm\n");
    // Closing writes out what QFile still buffers; the store could otherwise find an incomplete
    // file.
    conf.close();
    const Remembered loaded = QtSettingsStore(file()).load();
    // QVariant's own conversion takes a text such as "perhaps" for true, so this expects a
    // stricter reading.
    EXPECT_FALSE(loaded.playInBrowsers);
    EXPECT_EQ(loaded.workingFolder, "");
    EXPECT_EQ(loaded.recentPages, (Pages{"/a.htm", "/b.htm", "/c.htm", "/d.htm"}));
}

TEST_F(RememberedSettings, AFileThatCannotBeReadOrWrittenIsIgnored) {
    // A folder where the file should be: it can be neither read nor written, even by root.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("quendrix.conf")));
    QtSettingsStore blocked(file());
    EXPECT_NO_THROW(blocked.saveWorkingFolder("/home/ann/site"));
    EXPECT_NO_THROW(blocked.savePlayInBrowsers(true));
    EXPECT_NO_THROW(blocked.saveRecentPages({"/a.htm"}));
    const Remembered loaded = blocked.load();
    EXPECT_EQ(loaded.workingFolder, "");
    EXPECT_FALSE(loaded.playInBrowsers);
    EXPECT_EQ(loaded.recentPages, Pages{});
    // A failed save must not have put a file in the folder's place.
    EXPECT_TRUE(QFileInfo(file()).isDir());

    // A folder that cannot be made, under a plain file.
    QFile plain(file(QStringLiteral("plain")));
    // Opening for writing is enough to create the file, which then blocks any folder of that name.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QtSettingsStore nowhere(file(QStringLiteral("plain/quendrix.conf")));
    EXPECT_NO_THROW(nowhere.saveWorkingFolder("/x"));
    EXPECT_EQ(nowhere.load().workingFolder, "");
}

TEST(RememberedSettingsPlace, TheDesktopsPlaceIsQtsTestFolderUnderTest) {
    // Checked first, so that no store is made on the user's real settings when the test mode is
    // off.
    ASSERT_TRUE(QStandardPaths::isTestModeEnabled());
    const QString configFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString place = QtSettingsStore().fileName();
    // The added slash keeps a sibling folder whose name merely begins the same from passing.
    EXPECT_TRUE(place.startsWith(configFolder + QStringLiteral("/"))) << place.toStdString();
    EXPECT_TRUE(place.endsWith(QStringLiteral("/quendrix/quendrix.conf"))) << place.toStdString();
    EXPECT_FALSE(place.startsWith(QDir::homePath() + QStringLiteral("/.config/")))
        << place.toStdString();
}

// The question with a chosen default and, for the close question, Cancel.
struct AskCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    bool withCancel;
    Answer preferred;
    QMessageBox::StandardButton expectedDefault;
    // How the user answers: a button, or Escape when NoButton.
    QMessageBox::StandardButton pressed;
    Answer expected;
};

class Ask : public ::testing::TestWithParam<AskCase> {};

// The ask call blocks until the box is answered, so a timer firing in the box's event loop has to
// inspect and answer it.
TEST_P(Ask, ShowsTheButtonsWithTheChosenDefaultAndGivesTheAnswer) {
    const AskCase& c = GetParam();
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString caption, text;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        // Stopped before the answer is given, so that no later tick answers again; deleteLater
        // because the timer is still emitting its signal here.
        poll->stop();
        poll->deleteLater();
        // Everything is copied before the answer, since the box need not outlive the ask call.
        buttons = box->standardButtons();
        caption = box->windowTitle();
        text = box->text();
        if (QPushButton* preferred = box->defaultButton())
            defaultButton = box->standardButton(preferred);
        if (c.pressed == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(c.pressed)->click();
    });
    // Has to run before ask is called; ticks that find no visible box return and leave it to the
    // next one.
    poll->start(10);
    QtMessageBoxes boxes;
    const Answer answer =
        boxes.ask(QStringLiteral("Quendrix "), QStringLiteral("Write the page before closing?"),
                  c.withCancel, c.preferred);
    EXPECT_EQ(caption, QStringLiteral("Quendrix "));
    EXPECT_EQ(text, QStringLiteral("Write the page before closing?"));
    QMessageBox::StandardButtons expectedButtons = QMessageBox::Yes | QMessageBox::No;
    if (c.withCancel) expectedButtons |= QMessageBox::Cancel;
    EXPECT_EQ(buttons, expectedButtons);
    EXPECT_EQ(defaultButton, c.expectedDefault);
    EXPECT_EQ(answer, c.expected);
}

// CancelPressed prefers Yes but presses Cancel and expects Cancel: the answer follows the press,
// not the default. Escape gives No without a Cancel button and Cancel with one.
INSTANTIATE_TEST_SUITE_P(
    Answers, Ask,
    ::testing::Values(AskCase{"DefaultNoAnsweredYes", false, Answer::No, QMessageBox::No,
                              QMessageBox::Yes, Answer::Yes},
                      AskCase{"DefaultNoEscapeIsNo", false, Answer::No, QMessageBox::No,
                              QMessageBox::NoButton, Answer::No},
                      AskCase{"DefaultCancelAnsweredNo", true, Answer::Cancel, QMessageBox::Cancel,
                              QMessageBox::No, Answer::No},
                      AskCase{"DefaultCancelEscapeIsCancel", true, Answer::Cancel,
                              QMessageBox::Cancel, QMessageBox::NoButton, Answer::Cancel},
                      AskCase{"CancelPressed", true, Answer::Yes, QMessageBox::Yes,
                              QMessageBox::Cancel, Answer::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendrix
