// SPDX-License-Identifier: MIT
// The directory list and the drive selector on real folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "widgets/directory_list_box.h"
#include "widgets/drive_combo_box.h"
#include "widgets/volumes.h"

namespace quendrix {
namespace {
// ---- DirectoryListBox ----

class DirectoryListBoxTest : public ::testing::Test {
protected:
    // Every test starts with the list open on a folder that holds "a", "b", a hidden folder and a
    // plain file. "b" is made before "a", so the order "a", "b" that the tests expect does not
    // come from the order of creation.
    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        // Cleaned here because the tests compare this string literally with the folder the list
        // reports.
        root = QDir::cleanPath(temporary.path());
        for (const char* name : {"b", "a", ".hidden", "a/inner"}) {
            ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(name)));
        }
        // A plain file beside the folders: it must stay out of the listing, and opening it as a
        // folder has to fail with ENOTDIR.
        QFile file(root + "/file.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The clicks below aim at pixels, so the rows they hit must be inside the viewport. At 16
        // px a row, 700 px leave room for some 43 parents and subfolders.
        list.resize(400, 700);
        window.show();
        // Opened before a test attaches its signal spy, so this change of folder is not among
        // those the spies count.
        list.openFolder(root);
    }
    // The handler belongs to the class, not to one list, and would outlive the test. One test
    // installs a lambda that refers to its own local vector, which is gone once the test body
    // ends.
    void TearDown() override { DirectoryListBox::setErrorHandler(nullptr); }

    QStringList texts() const {
        QStringList result;
        for (int i = 0; i < list.count(); ++i) result << list.item(i)->text();
        return result;
    }
    // The parents stand above the subfolders, so with equal names the last match is the deepest
    // row. Were the temporary folder below some folder "a", the first match would be that parent
    // instead of the subfolder.
    QListWidgetItem* itemNamed(const QString& text) const {
        const auto found = list.findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.last();
    }
    // Sends a plain click and then the double click, as a mouse does. The assertion for a missing
    // item leaves this helper but not the calling test, which goes on to its own checks.
    void doubleClick(const QString& text) {
        QListWidgetItem* item = itemNamed(text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        const QPoint at = list.visualItemRect(item).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    }

    // The order of these members matters, as they are destroyed from the last to the first. The
    // list must go before the window, which would otherwise delete a child that is not on the
    // heap, and the folder is removed after both widgets.
    QTemporaryDir temporary;
    QString root;
    QWidget window;
    DirectoryListBox list{&window};
};

TEST_F(DirectoryListBoxTest, ShowsParentsThenTheOpenFolderThenItsVisibleSubfolders) {
    const QStringList parents = root.split('/', Qt::SkipEmptyParts);
    // For a root of /tmp/x the rows are "/", "tmp", "x", "a", "b": the path taken apart, then the
    // subfolders in order, without ".hidden" and "file.txt".
    EXPECT_EQ(texts(), (QStringList{"/"} + parents + QStringList{"a", "b"}));
    EXPECT_EQ(list.folder(), root);
    EXPECT_EQ(list.currentItem()->text(), parents.last());
    EXPECT_EQ(itemNamed("a")->data(DirectoryListBox::PathRole).toString(), root + "/a");
    // The level counts the steps down from "/", which has 0. With /tmp/x there are two parents,
    // "x" is at level 2 and "a" at 3, which is the number of parents plus one.
    EXPECT_EQ(itemNamed("a")->data(DirectoryListBox::LevelRole).toInt(), parents.size() + 1);
    EXPECT_EQ(list.item(0)->data(DirectoryListBox::LevelRole).toInt(), 0);
    EXPECT_EQ(list.visualItemRect(list.item(0)).height(), 16);
}

TEST_F(DirectoryListBoxTest, SingleClickOnlyHighlights) {
    QSignalSpy changes(&list, &DirectoryListBox::folderChanged);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(itemNamed("b")).center());
    EXPECT_EQ(list.currentItem()->text(), "b");
    EXPECT_EQ(list.folder(), root);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(DirectoryListBoxTest, DoubleClickOpensASubfolderAndAParent) {
    QSignalSpy changes(&list, &DirectoryListBox::folderChanged);
    doubleClick("a");
    EXPECT_EQ(list.folder(), root + "/a");
    // The open folder is now the last of the parents and its subfolder follows; the sibling "b" is
    // no longer listed.
    EXPECT_EQ(texts().mid(texts().size() - 2), (QStringList{"a", "inner"}));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), root + "/a");

    // The last part of the root's path names the row just above "a", so this double click goes one
    // level up.
    doubleClick(root.section('/', -1));
    EXPECT_EQ(list.folder(), root);
    EXPECT_EQ(texts().mid(texts().size() - 2), (QStringList{"a", "b"}));
}

TEST_F(DirectoryListBoxTest, EnterOrReturnOpensTheHighlightedFolder) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Back to the start for the second key. Otherwise "b" would already be the open folder,
        // and the check would pass even if Enter did nothing.
        list.openFolder(root);
        list.setCurrentItem(itemNamed("b"));
        QTest::keyClick(&list, key);
        EXPECT_EQ(list.folder(), root + "/b") << key;
    }
}

TEST_F(DirectoryListBoxTest, FolderIsAbsoluteWithoutTrailingSeparator) {
    // In the second path "inner/.." and then "a/.." cancel out, which leaves root + "/b". The root
    // folder keeps its one slash, since without it the path would be empty.
    const struct {
        QString asked, expected;
    } cases[] = {{root + "/a/", root + "/a"},
                 {root + "/a/inner/../../b", root + "/b"},
                 {root + "//a", root + "/a"},
                 {"/", "/"}};
    for (const auto& c : cases) {
        list.openFolder(c.asked);
        EXPECT_EQ(list.folder(), c.expected) << c.asked.toStdString();
    }
}

// Runs on the real root folder of the machine, so it checks rules instead of fixed names, and
// needs at least one visible folder there. Here "/" is the top row and the open folder at once,
// hence current row 0.
TEST_F(DirectoryListBoxTest, RootFolder) {
    list.openFolder("/");
    EXPECT_EQ(list.folder(), "/");
    ASSERT_GT(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), "/");
    EXPECT_EQ(list.currentRow(), 0);
    for (int i = 1; i < list.count(); ++i) {
        const QString name = list.item(i)->text();
        EXPECT_FALSE(name.startsWith('.'));
        EXPECT_EQ(list.item(i)->data(DirectoryListBox::PathRole).toString(), "/" + name);
        // A link to a folder counts as a folder here, as QFileInfo follows links.
        EXPECT_TRUE(QFileInfo("/" + name).isDir()) << name.toStdString();
        // Row 0 is "/" itself and no part of the sorted names, so the first pair compared is rows
        // 1 and 2. Names that differ only in case compare as equal and may stand in either order.
        if (i > 1) {
            EXPECT_LE(QString::compare(list.item(i - 1)->text(), name, Qt::CaseInsensitive), 0);
        }
    }
}

// A failed opening must change nothing: the exception carries the system's error number and its
// text, while the folder, the rows and the signal count stay as they were.
TEST_F(DirectoryListBoxTest, UnreadableFolderRaisesAndKeepsTheList) {
    const QStringList before = texts();
    QSignalSpy changes(&list, &DirectoryListBox::folderChanged);
    const struct {
        QString path;
        int error;
    } cases[] = {{root + "/missing", ENOENT}, {root + "/file.txt", ENOTDIR}};
    for (const auto& c : cases) {
        try {
            list.openFolder(c.path);
            ADD_FAILURE() << "no error for " << c.path.toStdString();
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.errorNumber(), c.error);
            EXPECT_EQ(std::string(error.what()), ioErrorText(c.error));
        }
        EXPECT_EQ(list.folder(), root);
        EXPECT_EQ(texts(), before);
    }
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(DirectoryListBoxTest, FolderWithoutReadAccessRaisesAccessDenied) {
    const QString locked = root + "/a";
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    // Asked of the system instead of assumed, because the permission bits do not bind every user.
    // Where the folder can still be read there is no error to expect, and the test ends as
    // skipped.
    const bool stillReadable = !QDir(locked).entryList().isEmpty();  // the superuser reads all
    if (!stillReadable) {
        try {
            list.openFolder(locked);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& error) {
            EXPECT_EQ(std::string(error.what()), ioErrorText(EACCES));
        }
        EXPECT_EQ(list.folder(), root);
    }
    // Given back before the skip below, which returns from the test, and before the temporary
    // folder is removed, which has to get into "a" to delete "inner".
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (stillReadable) GTEST_SKIP() << "folders without read access are readable here";
}

// Called directly, openFolder throws; started by a mouse event, the same error goes to the handler
// instead, since an exception must not travel through Qt's event loop.
TEST_F(DirectoryListBoxTest, ErrorOfADoubleClickGoesToTheHandler) {
    std::vector<std::string> reported;
    DirectoryListBox::setErrorHandler(
        [&reported](const std::exception& error) { reported.emplace_back(error.what()); });
    // The list does not notice the removal, so the row is still there to be double-clicked and
    // opening it fails with ENOENT. The row also stays after the failure.
    ASSERT_TRUE(QDir(root).rmdir("b"));  // listed, then gone
    doubleClick("b");
    EXPECT_EQ(reported, std::vector<std::string>{ioErrorText(ENOENT)});
    EXPECT_EQ(list.folder(), root);
    EXPECT_NE(itemNamed("b"), nullptr);
}

TEST(DirectoryListBox, OpensTheCurrentFolderWhenCreated) {
    DirectoryListBox list(nullptr);
    EXPECT_EQ(list.folder(), QDir::cleanPath(QDir::currentPath()));
}

TEST(DirectoryListBox, ListsItsFirstFolderWhenFirstShown) {
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    // The current folder is reported with its links resolved, so the expected path must be
    // resolved too, or the two would differ where the temporary folder lies behind a link.
    const QString root = QFileInfo(temporary.path()).canonicalFilePath();
    for (const char* name : {"b", "a", ".hidden"}) {
        ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(name)));
    }
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root));
    QWidget window;
    auto* list = new DirectoryListBox(&window);
    // The current folder is set back before the window is shown. The list therefore has to keep
    // the folder it found when it was created, and not ask again when it fills its rows.
    ASSERT_TRUE(QDir::setCurrent(before));
    EXPECT_EQ(list->folder(), root);

    window.show();
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    const QStringList parents = root.split('/', Qt::SkipEmptyParts);
    EXPECT_EQ(texts, (QStringList{"/"} + parents + QStringList{"a", "b"}));
    EXPECT_EQ(list->folder(), root);
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), parents.last());
}

// ---- Volumes and DriveComboBox ----

TEST(Volumes, WhichFileSystemsAreTheUsers) {
    // Type and mount point decide together: tmpfs is listed at /tmp but not at /mnt/scratch,
    // overlay at "/" but not below /var/lib/docker, and /run/media is listed although /run/user
    // and /run/lock are not.
    const struct {
        const char* type;
        const char* root;
        bool listed;
    } cases[] = {
        {"ext4", "/", true},
        {"overlay", "/", true},
        {"ext4", "/home", true},
        {"vfat", "/boot/efi", true},
        {"vfat", "/run/media/ann/STICK", true},
        {"tmpfs", "/tmp", true},
        {"proc", "/proc", false},
        {"sysfs", "/sys", false},
        {"tmpfs", "/run/user/1000", false},
        {"tmpfs", "/dev/shm", false},
        {"tmpfs", "/mnt/scratch", false},
        {"cgroup2", "/sys/fs/cgroup", false},
        {"ext4", "/run/lock/x", false},
        {"overlay", "/var/lib/docker/overlay2/x/merged", false},
        {"squashfs", "/snap/core/1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isUserVolume(c.type, c.root), c.listed) << c.type << " " << c.root;
    }
}

TEST(Volumes, TheMountTableIsReadWithItsEscapes) {
    const std::string text =
        "22 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
        "50 22 254:0 /x /media/my\\040stick rw - vfat /dev/sd\\134b1 rw\n"
        "51 22 0:44 / /mnt/share rw master:3 unbindable - fuse.sshfs ann@host: rw\n"
        "malformed line\n";
    // The optional fields before the lone dash vary: one in the first line, none in the second,
    // two in the third. Type and device must therefore be found from the dash. The octal escapes
    // \040 and \134 become a blank and a backslash, and the malformed line is dropped without
    // spoiling the others.
    const std::vector<MountEntry> table = parseMountInfo(text);
    ASSERT_EQ(table.size(), 3U);
    EXPECT_EQ(table[0].rootPath, "/");
    EXPECT_EQ(table[1].rootPath, "/media/my stick");
    EXPECT_EQ(table[1].fileSystemType, "vfat");
    EXPECT_EQ(table[1].device, "/dev/sd\\b1");
    EXPECT_EQ(table[2].rootPath, "/mnt/share");
    EXPECT_EQ(table[2].fileSystemType, "fuse.sshfs");
}

// A share whose server is gone: its probe never answers. It lives as long as the process,
// as the thread that waits on it does.
struct HeldProbe {
    // Gives the three possible outcomes: no answer for /mnt/dead, an immediate no for
    // /etc/hostname, and yes for other paths.
    bool probe(const std::string& path) {
        if (path != "/mnt/dead") return path != "/etc/hostname";
        std::unique_lock lock(mutex);
        // The condition is constantly false, so even a spurious wake-up goes back to waiting and
        // the return below is not reached.
        never.wait(lock, [] { return false; });
        return true;
    }
    std::mutex mutex;
    std::condition_variable never;
};

TEST(Volumes, AMountThatDoesNotAnswerIsListedWithoutItsDetails) {
    static auto* const held = new HeldProbe;
    const std::vector<MountEntry> table{
        {"/mnt/dead", "fuse.sshfs", "ann@host:"},
        {"/", "ext4", "/dev/vda"},
        {"/home", "ext4", "/dev/vdb"},
        {"/etc/hostname", "ext4", "/dev/vda"},
        {"/home", "ext4", "/dev/vdc"},
        {"/proc", "proc", "proc"},
    };
    // Six entries give three volumes: /proc is not the user's, /etc/hostname is refused by the
    // probe, and the second /home repeats the first. The dead mount is first in the table but last
    // in the result, after 50 ms without an answer. The probe captures nothing from the stack, as
    // its thread can outlast this test.
    const std::vector<Volume> volumes = userVolumes(
        table, [](const std::string& path) { return held->probe(path); },
        std::chrono::milliseconds(50), [](const MountEntry& entry) { return entry.device; });
    ASSERT_EQ(volumes.size(), 3U);
    EXPECT_EQ(volumes[0].rootPath, "/");
    EXPECT_EQ(volumes[0].name, "/dev/vda");
    EXPECT_EQ(volumes[1].rootPath, "/home");  // once, with the first mount's details
    EXPECT_EQ(volumes[1].name, "/dev/vdb");
    EXPECT_TRUE(volumes[1].answered);
    EXPECT_EQ(volumes[2].rootPath, "/mnt/dead");
    // The last callback would give a device for this mount too; the empty name shows that its
    // result is not used for a mount that did not answer.
    EXPECT_TRUE(volumes[2].name.empty());
    EXPECT_FALSE(volumes[2].answered);
}

TEST(Volumes, TheLongestMountPointHoldsAFolder) {
    // The result is an index into this list, or -1 if no root holds the folder. A root matches by
    // whole path parts: /homework is not in /home, and /media/usb3 falls back to "/", not to
    // /media/usb.
    const QStringList roots{"/", "/home", "/media/usb", "/media/usb2"};
    const struct {
        const char* folder;
        int expected;
    } cases[] = {{"/", 0},         {"/etc", 0},       {"/home", 1},         {"/home/ann/web", 1},
                 {"/homework", 0}, {"/media/usb", 2}, {"/media/usb2/x", 3}, {"/media/usb3", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(volumeHolding(roots, QString::fromLatin1(c.folder)), c.expected) << c.folder;
    }
    EXPECT_EQ(volumeHolding({"/home"}, "/etc"), -1);
}

TEST(DriveComboBox, ListsTheRootFirstAndFollowsWithoutOpening) {
    DriveComboBox drives(nullptr);
    ASSERT_GE(drives.count(), 1);
    EXPECT_EQ(drives.driveRoot(0), "/");
    QStringList roots;
    for (int i = 0; i < drives.count(); ++i) roots << drives.driveRoot(i);
    // removeDuplicates returns how many entries it took out, so 0 means that no drive is listed
    // twice and that the indexes used below still fit.
    EXPECT_EQ(roots.removeDuplicates(), 0);

    QTemporaryDir temporary;
    DirectoryListBox list(nullptr);
    list.openFolder(temporary.path());
    QSignalSpy changes(&list, &DirectoryListBox::folderChanged);
    drives.setDirList(&list);
    EXPECT_EQ(drives.currentIndex(), volumeHolding(roots, list.folder()));
    for (int i = drives.count() - 1; i >= 0; --i) {
        // Each root is its own longest mount point, so following it must select exactly its own
        // entry, while the list stays on its folder and sends no signal.
        drives.followFolder(roots.at(i));
        EXPECT_EQ(drives.currentIndex(), i);
    }
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(list.folder(), QDir::cleanPath(temporary.path()));
}

TEST(DriveComboBox, ListsEveryVolumeOnceWhenShownOrDroppedDown) {
    // Read once as the yardstick for both passes, so the mounts of the machine must not change
    // while the test runs.
    const std::vector<Volume> volumes = machineVolumes();
    ASSERT_FALSE(volumes.empty());
    ASSERT_EQ(volumes.front().rootPath, "/");
    for (const bool byPopup : {false, true}) {
        QWidget window;
        auto* drives = new DriveComboBox(&window);
        // An entry that is no volume, so that a list never read again stands out even on a
        // machine whose only volume is the root folder.
        drives->addItem("/no-such-volume", "/no-such-volume");
        // In this pass the window is not shown, so that dropping down is by itself what makes the
        // list read the drives.
        if (byPopup) {
            drives->showPopup();
        } else {
            window.show();
        }
        // The drives are read in the background, so the entries may be compared only after the
        // reading has ended, for which up to five seconds are allowed.
        ASSERT_TRUE(QTest::qWaitFor([drives] { return !drives->readingDrives(); }, 5000));
        ASSERT_EQ(drives->count(), static_cast<int>(volumes.size())) << "popup " << byPopup;
        for (int i = 0; i < drives->count(); ++i) {
            EXPECT_EQ(drives->driveRoot(i), pathText(volumes.at(i).rootPath)) << i;
            EXPECT_TRUE(drives->itemText(i).startsWith(pathText(volumes.at(i).rootPath))) << i;
        }
        drives->hidePopup();
    }
}

TEST(DriveComboBox, ChoosingADriveOpensItsRootInTheList) {
    DriveComboBox drives(nullptr);
    DirectoryListBox list(nullptr);
    QTemporaryDir temporary;
    list.openFolder(temporary.path());
    drives.setDirList(&list);
    // QComboBox sends this signal when the user picks an entry, not when code sets the index, so
    // it is emitted by hand to stand for a choice. Entry 0 is "/".
    emit drives.activated(0);
    EXPECT_EQ(list.folder(), "/");
    EXPECT_EQ(drives.currentIndex(), 0);
}

}  // namespace
}  // namespace quendrix
