// SPDX-License-Identifier: MIT
// Copy on the real main window: the clipboard gets the preview's text exactly, a no-break
// space included, with its lines separated by line feeds only.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "services/services.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "test_windows.h"

namespace quendrix {
namespace {

class RecordingClipboard : public Clipboard {
public:
    void setText(const QString& text) override { texts.append(text); }
    QStringList texts;
};

TEST(SnippetCopy, TheClipboardGetsThePreviewCharacterForCharacter) {
    testing_support::RecordingBoxes boxes;
    RecordingClipboard clipboard;
    std::unique_ptr<Application> application = testing_support::buildWindows(boxes);
    Services installed = services();
    installed.clipboard = &clipboard;
    installServices(installed);
    QTemporaryDir folder;
    application->state().workingDir = folder.path().toStdString();
    MainWindow* window = &application->mainWindow();
    control<QCheckBox>(*window, "No_Text_Check")->setChecked(false);
    control<QLineEdit>(*window, "A_text")->setText(QStringLiteral("10\u00A0km"));

    // The start-up step unlocks the window for the clicks.
    tick(control<QTimer>(*window, "Timer1"));
    click(*window, "ExplorerButton6");
    click(*window, "ExplorerButton3");

    ASSERT_TRUE(boxes.errors().isEmpty()) << boxes.errors().join(' ').toStdString();
    ASSERT_EQ(clipboard.texts.size(), 1);
    const QString text = clipboard.texts.first();
    EXPECT_FALSE(text.contains(QLatin1Char('\r')));
    EXPECT_FALSE(text.contains(QChar(0x2029)));
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines.first(), QStringLiteral("<!- This applet created with the Quendrix ->"));
    EXPECT_EQ(lines.at(10), QStringLiteral("<param name=\"message\"       value=\"10\u00A0km\">"));
    EXPECT_EQ(lines.last(), QStringLiteral("</applet>"));
    application.reset();
}

}  // namespace
}  // namespace quendrix
