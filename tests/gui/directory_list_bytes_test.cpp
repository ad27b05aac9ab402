// SPDX-License-Identifier: MIT
// The directory list with folder names that are no valid UTF-8: each is listed, shown as
// well as the toolkit can, and opened by its own bytes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <string>
#include <system_error>

#include "widgets/directory_list_box.h"

namespace quendrix {
namespace {

// Folders named by bytes, removed by bytes (the toolkit cannot name them to the system).
class FolderNamesNotText : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        root = QFile::encodeName(QDir::cleanPath(temporary.path())).toStdString();
        for (const char* name : {"/\xff", "/\xfe", "/caf\xe9", "/caf\xe9/inner", "/plain"})
            ASSERT_TRUE(std::filesystem::create_directories(root + name));
        list.resize(400, 700);
        window.show();
        list.openNativeFolder(root);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    QListWidgetItem* itemWithPath(const std::string& path) const {
        for (int i = 0; i < list.count(); ++i)
            if (list.item(i)->data(DirectoryListBox::PathRole).toByteArray().toStdString() == path)
                return list.item(i);
        return nullptr;
    }
    void doubleClick(QListWidgetItem* item) {
        const QPoint at = list.visualItemRect(item).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    }

    QTemporaryDir temporary;
    std::string root;
    QWidget window;
    DirectoryListBox list{&window};
};

TEST_F(FolderNamesNotText, EachIsListedAndShownAsWellAsTheToolkitCan) {
    for (const char* name : {"/\xff", "/\xfe", "/caf\xe9", "/plain"}) {
        QListWidgetItem* item = itemWithPath(root + name);
        ASSERT_NE(item, nullptr) << name + 1;
        EXPECT_EQ(item->text(), QFile::decodeName(QByteArray(name + 1)));
    }
}

TEST_F(FolderNamesNotText, ADoubleClickOpensTheFolderByItsBytes) {
    // "\xff" and "\xfe" are shown alike; each opens its own folder.
    for (const char* name : {"/\xff", "/\xfe", "/caf\xe9"}) {
        list.openNativeFolder(root);
        QListWidgetItem* item = itemWithPath(root + name);
        ASSERT_NE(item, nullptr) << name + 1;
        doubleClick(item);
        EXPECT_EQ(list.nativeFolder(), root + name);
        EXPECT_EQ(list.folder(), QFile::decodeName(QByteArray::fromStdString(root + name)));
    }
    ASSERT_NE(itemWithPath(root + "/caf\xe9/inner"), nullptr);
    // Enter on the folder above goes back up through the name that is no text.
    list.openNativeFolder(root + "/caf\xe9/inner");
    QListWidgetItem* above = itemWithPath(root + "/caf\xe9");
    ASSERT_NE(above, nullptr);
    list.setCurrentItem(above);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(list.nativeFolder(), root + "/caf\xe9");
}

TEST_F(FolderNamesNotText, APathIsCleanedByItsBytes) {
    const struct {
        std::string asked, expected;
    } cases[] = {{root + "/\xff/", root + "/\xff"},
                 {root + "//caf\xe9/./inner/..", root + "/caf\xe9"},
                 {root + "/\xfe/../\xff", root + "/\xff"}};
    for (const auto& c : cases) {
        list.openNativeFolder(c.asked);
        EXPECT_EQ(list.nativeFolder(), c.expected) << c.asked;
    }
}

}  // namespace
}  // namespace quendrix
