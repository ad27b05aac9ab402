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

class SilentBoxes : public MessageBoxes {
public:
    void message(const QString&, const QString&) override {}
    void information(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
    void error(const QString&, const QString& text) override { errors.append(text); }
    QStringList errors;
};

class RecordingClipboard : public Clipboard {
public:
    void setText(const QString& text) override { texts.append(text); }
    QStringList texts;
};

TEST(SnippetCopy, TheClipboardGetsThePreviewCharacterForCharacter) {
    SilentBoxes boxes;
    RecordingClipboard clipboard;
    std::unique_ptr<Application> application = testing_support::buildWindows(boxes);
    Services installed = services();
    installed.clipboard = &clipboard;
    installServices(installed);
    QTemporaryDir folder;
    application->WorkingDir = folder.path().toStdString();
    Tmain_window* window = application->main_window;
    window->No_Text_Check->setChecked(false);
    window->A_text->setText(QStringLiteral("10\u00A0km"));

    window->MakeHtml();
    window->CopySnippet();

    ASSERT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(' ').toStdString();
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
