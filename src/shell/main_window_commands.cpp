// SPDX-License-Identifier: MIT
// The main window's commands: the start-up step, Make HTML and the test run, the help page,
// the background image, and the snippet's Save, Save As and Copy.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <string>
#include <utility>
#include <vector>

#include "files/background_image.h"
#include "files/open_in_desktop.h"
#include "page/page_writer.h"
#include "page/snippet.h"
#include "platform/paths.h"
#include "platform/player_copy.h"
#include "platform/program_files.h"
#include "services/background_work.h"
#include "shell/main_window.h"
#include "widgets/handler_guard.h"

namespace quendrix {

namespace {

// The preview's lines exactly as they stand. The document's own plain text turns a
// no-break space into a blank; each line is taken as it is instead, and the lines are
// separated by "\n", the plain text's line end that Qt's clipboard gives every platform
// in its own form.
QString previewText(const QTextDocument& document) {
    if (document.isEmpty()) return {};
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

void MainWindow::finishStartUp() {
    emit firstDirectoryChoiceAsked();
    linkEdit->setEnabled(true);
    setTextFromCode(linkEdit, QString());
    setEnabled(true);
    startUpTimer->stop();
    // What the editor holds now is lost by nobody: only what changes after it is asked for.
    unsavedChanges_.received(pageContentNow());
    // Opened once the working folder is asked for, as the step's last part: a page opened
    // takes its folder, and a page refused (the error box) leaves the question open.
    if (!pageAtStart_.empty()) openPage(std::exchange(pageAtStart_, {}));
}

void MainWindow::makePage() {
    // Before the preview is cleared: a refused command changes nothing.
    state_.requireWorkingDir();
    // Whatever the writer gave the preview reaches the box, also when it stops with an error.
    struct FlushAtEnd {
        HtmlBoxLines& lines;
        ~FlushAtEnd() { lines.flush(); }
    } flushAtEnd{preview()};

    // The editor is read here, on the window thread, in the writer's order (the preview
    // cleared, then the editor collected). The file is written on the work thread while the
    // windows wait for it taking no input, so nothing read here can change meanwhile; the
    // test-run timer, a widget, is armed back here.
    HtmlBoxLines& lines = preview();
    lines.clear();
    editor_.collect();
    std::string workingDir = state_.workingDir;
    const int alignment = alignmentBox->currentIndex();
    bool armTimer = false;
    PageWriterContext context{
        state_.project,
        [] {},
        [&workingDir] { return workingDir; },
        [alignment] { return alignment; },
        state_.testRunPending,
        [&armTimer] { armTimer = true; },
    };
    context.playerScript = playerAction->isChecked();
    const auto armIfAsked = [this, &armTimer] {
        if (armTimer && !testRunTimer->isActive()) testRunTimer->start();
    };
    try {
        runWhileWaiting(this, [&](Progress& progress) {
            progress.say("Writing the page");
            MakeHtml(lines, context);
        });
    } catch (...) {
        armIfAsked();
        throw;
    }
    armIfAsked();
    const std::string page = pageFilePath(workingDir, state_.project.Settings.PageTitle);
    pageWritten(page);
    // The page is named by its file name: the folder stands in the status bar.
    showStatusMessage(QStringLiteral("Page written: ") +
                      QFile::decodeName(QByteArray::fromStdString(bareFileName(page))));
    // The page names the player only while asked to, and must then find it beside itself.
    if (context.playerScript) {
        const std::vector<std::string> folders = state_.programFileFolders();
        runWhileWaiting(this, [&](Progress& progress) {
            progress.say("Copying the player");
            placePlayer(findProgramFile(folders, PlayerFileName), workingDir);
        });
    }
}

void MainWindow::testApplet() {
    state_.testRunPending = true;
    // A page that cannot be written ends the command here: the flag stays set, so the next
    // page written by any command opens it.
    makePage();
    emit minimizeRequested();
}

void MainWindow::openTestPage() {
    // Stopped first: a page that cannot be opened is reported once, not at every tick.
    testRunTimer->stop();
    try {
        quendrix::openTestPage(state_);
    } catch (...) {
        // The program went to the task bar for the browser: it comes back to say why no
        // browser came, before the error box shows.
        emit restoreRequested();
        throw;
    }
}

void MainWindow::openHelp() {
    openHelpPage(state_);
}

void MainWindow::chooseBackgroundImage() {
    ensureSlidePage();
    state_.requireWorkingDir();
    const auto chosen = services().dialogs->openFile(this, imageDialog);
    if (!chosen) return;
    usePictureFile(*chosen);
}

void MainWindow::onBackgroundImageTyped() {
    ensureSlidePage();
    takeTypedBackgroundImage(state_, imageEdit->text().toStdString());
}

// Regenerates the page and the preview, then writes the preview's lines to the file. An
// error of either step ends the command before any name is remembered.
void MainWindow::writeSnippet(const std::string& fileName) {
    makePage();
    // The preview's lines are read here, as the snippet's writer reads them; the file is
    // written on the work thread.
    const HtmlBoxLines& preview = this->preview();
    std::vector<std::string> lines;
    for (int i = 1;; ++i) {
        std::string line = preview.line(i);
        if (line.empty()) break;
        lines.push_back(std::move(line));
    }
    runWhileWaiting(this, [&](Progress& progress) {
        progress.say("Writing the snippet");
        WriteSnippet(fileName, [&lines](int i) {
            return i >= 1 && static_cast<std::size_t>(i) <= lines.size()
                       ? lines[static_cast<std::size_t>(i) - 1]
                       : std::string();
        });
    });
    showStatusMessage(QStringLiteral("Code saved: ") +
                      QFile::decodeName(QByteArray::fromStdString(bareFileName(fileName))));
}

void MainWindow::saveSnippetAs() {
    const std::optional<std::string> chosen = services().dialogs->saveFile(this, snippetDialog);
    if (!chosen) return;
    const std::string& fileName = *chosen;
    writeSnippet(fileName);
    state_.snippetFileName = fileName;
}

void MainWindow::saveSnippet() {
    if (state_.snippetFileName.empty()) {
        saveSnippetAs();
        return;
    }
    writeSnippet(state_.snippetFileName);
}

void MainWindow::copySnippet() {
    // What the last page writing left in the preview, without writing it again.
    ensureHtmlPage();
    htmlBox->selectAll();
    services().clipboard->setText(previewText(*htmlBox->document()));
}

}  // namespace quendrix
