// SPDX-License-Identifier: MIT
// The main window's pages: Open Page, the recent pages of the File menu, what is
// remembered between runs, and the question before closing over changes that no page has
// received.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <variant>

#include "page/page_reader.h"
#include "platform/paths.h"
#include "services/background_work.h"
#include "shell/main_window.h"

namespace quendrix {

namespace {

QString shownPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The page's own folder is its working folder: its path is made absolute and plain first.
std::string absolutePath(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    return absolute.empty() ? path : absolute.lexically_normal().string();
}

}  // namespace

void MainWindow::takeRemembered(const Remembered& remembered) {
    // Before the start-up step, whose baseline of what no page has received yet holds it.
    playerAction->setChecked(remembered.playInBrowsers);
    recentPages_ = RecentPages(remembered.recentPages);
    showRecentPages();
}

void MainWindow::choosePageToOpen() {
    const std::optional<std::string> chosen = services().dialogs->openFile(this, pageDialog);
    if (!chosen) return;
    openPage(*chosen);
}

void MainWindow::openPage(const std::string& chosen) {
    const std::string path = absolutePath(chosen);
    // All or nothing: a page refused leaves the editor as it was. The file is read off the
    // window thread, as every file the program writes is written.
    std::optional<PageReadResult> result;
    runWhileWaiting(this, [&](Progress& progress) {
        progress.say("Reading the page");
        result.emplace(readPageFile(path));
    });
    if (const auto* error = std::get_if<PageReadError>(&*result))
        throw std::runtime_error(pageReadErrorText(bareFileName(path), *error));
    const OpenedPage& page = std::get<OpenedPage>(*result);

    editor_.showOpenedPage(page);
    playerAction->setChecked(page.playerScript);
    // The pictures lie beside the page already: nothing is copied.
    state_.takeWorkingDir(recentPageFolder(path));
    showWorkingDir();
    unsavedChanges_.received(pageContentNow());
    addRecentPage(path);
    emit pageOpened();
}

void MainWindow::openRecentPage(std::size_t index) {
    const std::vector<std::string>& pages = recentPages_.pages();
    if (index >= pages.size()) return;
    const std::string path = pages[index];
    std::error_code ignored;
    // A page that is there but cannot be read is no page gone: opening it says why.
    if (!std::filesystem::exists(path, ignored)) {
        recentPages_.remove(path);
        showRecentPages();
        const std::vector<std::string> pagesLeft = recentPages_.pages();
        saveSettings(
            [&pagesLeft](SettingsStore& settings) { settings.saveRecentPages(pagesLeft); });
        // The whole path first: the folder tells which of two pages of one name it was.
        services().boxes->message(
            QString::fromUtf8(ApplicationTitle),
            QStringLiteral("%1: the page is no longer there. It is taken off the list of "
                           "recent pages.")
                .arg(shownPath(path)));
        return;
    }
    openPage(path);
}

void MainWindow::pageWritten(const std::string& path) {
    unsavedChanges_.received(pageContentNow());
    addRecentPage(path);
}

void MainWindow::addRecentPage(const std::string& path) {
    if (!recentPages_.add(path)) return;
    showRecentPages();
    const std::vector<std::string> pages = recentPages_.pages();
    saveSettings([&pages](SettingsStore& settings) { settings.saveRecentPages(pages); });
}

void MainWindow::showRecentPages() {
    const std::vector<std::string>& pages = recentPages_.pages();
    for (std::size_t i = 0; i < recentPageActions.size(); ++i) {
        QAction* action = recentPageActions[i];
        const bool used = i < pages.size();
        action->setVisible(used);
        if (!used) continue;
        action->setText(shownPath(recentPageCaption(i, pages[i])));
        const QString folder = shownPath(recentPageFolder(pages[i]));
        action->setToolTip(folder);
        action->setStatusTip(folder);
    }
    recentPagesSeparator->setVisible(!pages.empty());
    fileMenu->setToolTipsVisible(true);
}

void MainWindow::playerToggled() {
    const bool play = playerAction->isChecked();
    saveSettings([play](SettingsStore& settings) { settings.savePlayInBrowsers(play); });
}

void MainWindow::saveSettings(const std::function<void(SettingsStore&)>& save) {
    SettingsStore* settings = services().settings;
    if (settings == nullptr) return;
    runWhileWaiting(this, [&](Progress& progress) {
        progress.say("Saving the settings");
        save(*settings);
    });
}

void MainWindow::askToEnd() {
    if (unsavedChanges_.pending(pageContentNow())) {
        const Answer answer = services().boxes->ask(
            QString::fromUtf8(ApplicationTitle), QStringLiteral("Write the page before closing?"),
            true, Answer::Cancel);
        if (answer == Answer::Cancel) return;
        // A page that cannot be written ends the command here, and the program stays.
        if (answer == Answer::Yes) makePage();
    }
    emit endRequested();
}

}  // namespace quendrix
