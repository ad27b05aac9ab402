// SPDX-License-Identifier: MIT
// The file dialogs that the main window's Browse and Save As open: their filters, the
// entry chosen at first and the suffix a name gets.
#include <gtest/gtest.h>

#include <QAction>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/services.h"
#include "test_windows.h"

namespace quendrix {
namespace {

// The file dialogs as Browse and Save As open them, cancelled.
class RecordingDialogs : public FileDialogs {
public:
    std::optional<std::string> openFile(QWidget*, const FileDialogSettings& settings) override {
        opened.push_back(settings);
        return std::nullopt;
    }
    std::optional<std::string> saveFile(QWidget*, const FileDialogSettings& settings) override {
        saved.push_back(settings);
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> openFiles(QWidget*,
                                                      const FileDialogSettings& settings) override {
        openedMany.push_back(settings);
        return std::nullopt;
    }
    std::vector<FileDialogSettings> opened;
    std::vector<FileDialogSettings> saved;
    std::vector<FileDialogSettings> openedMany;
};

TEST(FileDialogSettings, BrowseAndSaveAsOpenWithTheirFilters) {
    testing_support::SilentBoxes boxes;
    const std::unique_ptr<Application> application = testing_support::buildWindows(boxes);
    RecordingDialogs dialogs;
    Services installed = services();
    installed.dialogs = &dialogs;
    installServices(installed);
    MainWindow& w = application->mainWindow();
    tick(control<QTimer>(w, "Timer1"));
    // Browse asks for a working folder first.
    application->state().workingDir = "/";
    click(w, "ExplorerButton10");
    control<QAction>(w, "SaveAs1")->trigger();
    ASSERT_EQ(dialogs.opened.size(), 1u);
    // The picture types first; only a file that is there.
    EXPECT_EQ(dialogs.opened[0].filter,
              "Pictures (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg);;All Files (*.*);;JPEG "
              "(*.jpg);;GIF (*.gif)");
    EXPECT_EQ(dialogs.opened[0].selectedFilter,
              "Pictures (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg)");
    EXPECT_TRUE(dialogs.opened[0].existingOnly);
    EXPECT_EQ(dialogs.opened[0].defaultSuffix, "gif");
    ASSERT_EQ(dialogs.saved.size(), 1u);
    EXPECT_EQ(dialogs.saved[0].filter, "txt (*.txt)");
    EXPECT_EQ(dialogs.saved[0].defaultSuffix, "txt");
    // Add Pictures: several files that exist, the picture types first, then every file.
    control<QAction>(w, "AddPictures1")->trigger();
    ASSERT_EQ(dialogs.openedMany.size(), 1u);
    EXPECT_EQ(dialogs.openedMany[0].filter,
              "Pictures (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg);;All Files (*.*)");
    EXPECT_EQ(dialogs.openedMany[0].selectedFilter,
              "Pictures (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg)");
}

}  // namespace
}  // namespace quendrix
