// The program's own controls on real widgets: spinner, swatch, link label, flat button,
// directory list and drive selector.
#include <gtest/gtest.h>

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "widgets/color_swatch.h"
#include "widgets/directory_list_box.h"
#include "widgets/drive_combo_box.h"
#include "widgets/explorer_button.h"
#include "widgets/link_label.h"
#include "widgets/pictures.h"
#include "widgets/up_down.h"
#include "widgets/volumes.h"

namespace quendrix {
namespace {

// ---- UpDown ----

struct SpinCase {
    const char* name;
    int minimum, maximum, position;
    const char* text;  // the edit's text before the click
    int direction;     // +1 up, -1 down
    const char* expectedText;
    int expectedPosition;
};

const SpinCase spinCases[] = {
    {"UpInRange", 1, 32767, 1, "5", +1, "6", 6},
    {"DownInRange", 1, 32767, 1, "5", -1, "4", 4},
    {"UpAtMaximumKeepsIt", 1, 999, 1, "999", +1, "999", 999},
    {"DownAtMinimumKeepsIt", 1, 999, 1, "1", -1, "1", 1},
    {"DownAtNegativeMinimum", -999, 999, 0, "-999", -1, "-999", -999},
    {"UpPastTheFieldsOwnLimit", 1, 999, 1, "254", +1, "255", 255},
    {"LeadingBlanksAndSign", -999, 999, 0, "  -5", +1, "-4", -4},
    {"PlusSign", 0, 32767, 1, "+7", -1, "6", 6},
    {"NotANumberUsesLastPosition", 1, 32767, 3, "abc", +1, "4", 4},
    {"TrailingBlankIsNotANumber", 1, 32767, 1, "5 ", +1, "2", 2},
    {"EmptyUsesLastPosition", 0, 32767, 0, "", +1, "1", 1},
    {"HexIsNotPlainDecimal", 0, 32767, 1, "$10", +1, "2", 2},
    {"OutOfRangeUsesLastPosition", 1, 999, 10, "2000", +1, "11", 11},
    {"TooLargeForIntegers", 0, 32767, 7, "99999999999", -1, "6", 6},
    {"LastPositionAtMaximumWritesNothing", 1, 999, 999, "x", +1, "x", 999},
};

class UpDownCases : public ::testing::TestWithParam<SpinCase> {};

TEST_P(UpDownCases, StepsTheEditsNumberWithinTheRange) {
    const SpinCase& c = GetParam();
    QWidget page;
    QLineEdit edit(&page);
    edit.setText(QString::fromLatin1(c.text));
    UpDown spinner(&edit, c.minimum, c.maximum, c.position, &page);
    QSignalSpy changes(&edit, &QLineEdit::textChanged);

    c.direction > 0 ? spinner.stepUp() : spinner.stepDown();

    EXPECT_EQ(edit.text(), QString::fromLatin1(c.expectedText));
    // The edit's change handler runs exactly when the text changes.
    EXPECT_EQ(changes.count(), QString::fromLatin1(c.text) == edit.text() ? 0 : 1);
    EXPECT_EQ(spinner.position(), c.expectedPosition);
}

INSTANTIATE_TEST_SUITE_P(Spinner, UpDownCases, ::testing::ValuesIn(spinCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UpDown, RemembersTheLastNumberItRead) {
    QLineEdit edit;
    edit.setText("7");
    UpDown spinner(&edit, 0, 100, 1, nullptr);
    spinner.stepUp();
    edit.setText("not a number");
    EXPECT_EQ(spinner.position(), 8);
    spinner.stepUp();
    EXPECT_EQ(edit.text(), "9");
}

TEST(UpDown, DisabledSpinnerDoesNothing) {
    QWidget window;
    QLineEdit edit(&window);
    edit.setText("5");
    UpDown spinner(&edit, 0, 100, 5, &window);
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    for (const bool disableWindow : {false, true}) {
        spinner.setEnabled(disableWindow);
        window.setEnabled(!disableWindow);
        spinner.stepUp();
        spinner.stepDown();
    }
    EXPECT_EQ(edit.text(), "5");
    EXPECT_EQ(changes.count(), 0);
}

TEST(UpDown, ArrowsAreClickedWithTheMouseAndTakeNoFocus) {
    QWidget window;
    QLineEdit edit(&window);
    edit.setText("5");
    UpDown spinner(&edit, 0, 100, 5, &window);
    spinner.setGeometry(60, 0, 12, 21);
    window.show();
    const auto arrows = spinner.findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    QToolButton* up = arrows[0]->y() < arrows[1]->y() ? arrows[0] : arrows[1];
    QToolButton* down = up == arrows[0] ? arrows[1] : arrows[0];
    EXPECT_TRUE(spinner.rect().contains(up->geometry()));
    EXPECT_TRUE(spinner.rect().contains(down->geometry()));
    EXPECT_EQ(spinner.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(up->focusPolicy(), Qt::NoFocus);

    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(edit.text(), "6");
    QTest::mouseClick(down, Qt::LeftButton);
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(edit.text(), "4");
}

// ---- ColorSwatch and LinkLabel: both click on a release inside ----

template <typename T>
std::unique_ptr<T> makeClickable(QWidget* parent);
template <>
std::unique_ptr<ColorSwatch> makeClickable(QWidget* parent) {
    return std::make_unique<ColorSwatch>(QColor(255, 0, 0), parent);
}
template <>
std::unique_ptr<LinkLabel> makeClickable(QWidget* parent) {
    auto label = std::make_unique<LinkLabel>("www.example.org", parent);
    label->resize(137, 13);
    return label;
}

template <typename T>
class Clickable : public ::testing::Test {};
using ClickableTypes = ::testing::Types<ColorSwatch, LinkLabel>;
TYPED_TEST_SUITE(Clickable, ClickableTypes);

TYPED_TEST(Clickable, ClickEmitsOnlyWhenEnabled) {
    QWidget window;
    auto control = makeClickable<TypeParam>(&window);
    QSignalSpy clicks(control.get(), &TypeParam::clicked);
    control->click();
    EXPECT_EQ(clicks.count(), 1);
    control->setEnabled(false);
    control->click();
    EXPECT_EQ(clicks.count(), 1);
}

TYPED_TEST(Clickable, MouseReleaseInsideClicks) {
    QWidget window;
    auto control = makeClickable<TypeParam>(&window);
    window.show();
    QSignalSpy clicks(control.get(), &TypeParam::clicked);
    QTest::mouseClick(control.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(control.get(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    // Pressed inside, let go outside: no click.
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ColorSwatch, ShowsItsColourOnePixelInsideALoweredFrame) {
    QWidget window;
    ColorSwatch swatch(QColor(0, 102, 102), &window);
    EXPECT_EQ(swatch.color(), QColor(0, 102, 102));
    EXPECT_EQ(swatch.size(), QSize(20, 20));
    EXPECT_EQ(swatch.frameShadow(), QFrame::Sunken);
    const QImage image = swatch.grab().toImage().scaled(20, 20);
    for (const QPoint inside : {QPoint(1, 1), QPoint(17, 18), QPoint(9, 9)}) {
        EXPECT_EQ(image.pixelColor(inside), QColor(0, 102, 102)) << inside.x() << "," << inside.y();
    }
    EXPECT_NE(image.pixelColor(0, 0), QColor(0, 102, 102));
}

// ---- ExplorerButton ----

const ButtonPicture allPictures[] = {ButtonPicture::Previous,   ButtonPicture::Next,
                                     ButtonPicture::Browse,     ButtonPicture::Copy,
                                     ButtonPicture::Save,       ButtonPicture::MakeHtml,
                                     ButtonPicture::TestApplet, ButtonPicture::SetDirectory,
                                     ButtonPicture::ResetAll,   ButtonPicture::Font};

QImage shownPicture(const QToolButton& button) {
    return button.icon().pixmap(QSize(16, 16), 1.0).toImage();
}

class PictureCases : public ::testing::TestWithParam<ButtonPicture> {};

TEST_P(PictureCases, HoveredPictureIsTheLivelyOne) {
    ExplorerButton button("Caption", GetParam(), Qt::ToolButtonTextUnderIcon, nullptr);
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(button.autoRaise());
    EXPECT_FALSE(button.hovered());
    const QImage quiet = shownPicture(button);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.hovered());
    const QImage lively = shownPicture(button);
    EXPECT_NE(lively, quiet);
    EXPECT_EQ(lively, renderButtonPicture(GetParam(), 16, 1.0, true).toImage());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.hovered());
    EXPECT_EQ(shownPicture(button), quiet);
}

TEST_P(PictureCases, DrawnForTheScreensPixelRatio) {
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap pixmap = buttonPictureIcon(GetParam(), true).pixmap(QSize(20, 20), ratio);
        EXPECT_EQ(pixmap.size(), QSize(20, 20) * ratio);
        EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
    }
    // At twice the pixels the picture is drawn anew, not enlarged: it has edges that a
    // doubled picture would not have.
    const QImage fine = renderButtonPicture(GetParam(), 16, 2.0, true).toImage();
    const QImage doubled = renderButtonPicture(GetParam(), 16, 1.0, true).toImage().scaled(32, 32);
    EXPECT_NE(fine.convertToFormat(QImage::Format_ARGB32),
              doubled.convertToFormat(QImage::Format_ARGB32));
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureCases, ::testing::ValuesIn(allPictures));

TEST(ExplorerButton, EveryPictureIsItsOwn) {
    std::vector<QImage> seen;
    for (const ButtonPicture picture : allPictures) {
        const QImage image = renderButtonPicture(picture, 20, 1.0, true).toImage();
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
        }
        EXPECT_GT(opaque, 20) << static_cast<int>(picture);
        for (const QImage& other : seen) EXPECT_NE(image, other) << static_cast<int>(picture);
        seen.push_back(image);
    }
}

TEST(ExplorerButton, WithoutPictureShowsOnlyTheCaption) {
    ExplorerButton button("Ok", ButtonPicture::None, Qt::ToolButtonTextOnly, nullptr);
    button.resize(72, 25);
    EXPECT_TRUE(button.icon().isNull());
    EXPECT_TRUE(button.pictureRect().isEmpty());
    EXPECT_FALSE(button.captionRect().isEmpty());
}

TEST(ExplorerButton, ClickEmitsClicked) {
    ExplorerButton button("Save", ButtonPicture::Save, Qt::ToolButtonTextBesideIcon, nullptr);
    button.resize(81, 25);
    button.show();
    QSignalSpy clicks(&button, &QToolButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

struct ButtonCase {
    const char* caption;
    ButtonPicture picture;
    Qt::ToolButtonStyle layout;
    int width, height;
};

// The program's buttons at their sizes, and one far too narrow for its caption.
const ButtonCase buttonCases[] = {
    {"Previous", ButtonPicture::Previous, Qt::ToolButtonTextUnderIcon, 50, 40},
    {"Next", ButtonPicture::Next, Qt::ToolButtonTextUnderIcon, 50, 40},
    {"Make HTML", ButtonPicture::MakeHtml, Qt::ToolButtonTextUnderIcon, 73, 41},
    {"Test Applet", ButtonPicture::TestApplet, Qt::ToolButtonTextUnderIcon, 73, 41},
    {"Set Directory", ButtonPicture::SetDirectory, Qt::ToolButtonTextUnderIcon, 73, 41},
    {"Reset All", ButtonPicture::ResetAll, Qt::ToolButtonTextUnderIcon, 73, 41},
    {"Font", ButtonPicture::Font, Qt::ToolButtonTextBesideIcon, 89, 25},
    {"Browse", ButtonPicture::Browse, Qt::ToolButtonTextBesideIcon, 72, 25},
    {"Copy ", ButtonPicture::Copy, Qt::ToolButtonTextBesideIcon, 81, 25},
    {"Save", ButtonPicture::Save, Qt::ToolButtonTextBesideIcon, 81, 25},
    {"Cancel", ButtonPicture::None, Qt::ToolButtonTextOnly, 72, 25},
    {"Set Directory", ButtonPicture::SetDirectory, Qt::ToolButtonTextUnderIcon, 44, 41},
};

TEST(ExplorerButton, CaptionIsNeverClippedAtAnElevenPixelFont) {
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "Nimbus Sans"}) {
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(11);
        for (const ButtonCase& c : buttonCases) {
            ExplorerButton button(QString::fromLatin1(c.caption), c.picture, c.layout, nullptr);
            button.setFont(font);
            button.resize(c.width, c.height);
            const QString shown = QString::fromLatin1(c.caption).trimmed();
            const QRect caption = button.captionRect();
            const QFontMetrics metrics(button.captionFont());
            SCOPED_TRACE(std::string(family) + " / " + c.caption + " " + std::to_string(c.width));
            EXPECT_TRUE(button.rect().contains(caption));
            EXPECT_LE(metrics.horizontalAdvance(shown), caption.width());
            EXPECT_LE(metrics.height(), caption.height());
            if (c.picture != ButtonPicture::None) {
                EXPECT_TRUE(button.rect().contains(button.pictureRect()));
                EXPECT_GE(button.pictureRect().width(), 16);
                EXPECT_FALSE(button.pictureRect().intersects(caption));
            }
        }
    }
}

// ---- DirectoryListBox ----

class DirectoryListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        root = QDir::cleanPath(temporary.path());
        for (const char* name : {"b", "a", ".hidden", "a/inner"}) {
            ASSERT_TRUE(QDir(root).mkpath(QString::fromLatin1(name)));
        }
        QFile file(root + "/file.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        list.resize(400, 700);
        window.show();
        list.openFolder(root);
    }
    void TearDown() override { DirectoryListBox::setErrorHandler(nullptr); }

    QStringList texts() const {
        QStringList result;
        for (int i = 0; i < list.count(); ++i) result << list.item(i)->text();
        return result;
    }
    QListWidgetItem* itemNamed(const QString& text) const {
        const auto found = list.findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.last();
    }
    void doubleClick(const QString& text) {
        QListWidgetItem* item = itemNamed(text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        const QPoint at = list.visualItemRect(item).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    }

    QTemporaryDir temporary;
    QString root;
    QWidget window;
    DirectoryListBox list{&window};
};

TEST_F(DirectoryListBoxTest, ShowsParentsThenTheOpenFolderThenItsVisibleSubfolders) {
    const QStringList parents = root.split('/', Qt::SkipEmptyParts);
    EXPECT_EQ(texts(), (QStringList{"/"} + parents + QStringList{"a", "b"}));
    EXPECT_EQ(list.folder(), root);
    EXPECT_EQ(list.currentItem()->text(), parents.last());
    EXPECT_EQ(itemNamed("a")->data(DirectoryListBox::PathRole).toString(), root + "/a");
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
    EXPECT_EQ(texts().mid(texts().size() - 2), (QStringList{"a", "inner"}));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), root + "/a");

    doubleClick(root.section('/', -1));
    EXPECT_EQ(list.folder(), root);
    EXPECT_EQ(texts().mid(texts().size() - 2), (QStringList{"a", "b"}));
}

TEST_F(DirectoryListBoxTest, EnterOrReturnOpensTheHighlightedFolder) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        list.openFolder(root);
        list.setCurrentItem(itemNamed("b"));
        QTest::keyClick(&list, key);
        EXPECT_EQ(list.folder(), root + "/b") << key;
    }
}

TEST_F(DirectoryListBoxTest, FolderIsAbsoluteWithoutTrailingSeparator) {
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
        EXPECT_TRUE(QFileInfo("/" + name).isDir()) << name.toStdString();
        if (i > 1) {
            EXPECT_LE(QString::compare(list.item(i - 1)->text(), name, Qt::CaseInsensitive), 0);
        }
    }
}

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

TEST_F(DirectoryListBoxTest, ErrorOfADoubleClickGoesToTheHandler) {
    std::vector<std::string> reported;
    DirectoryListBox::setErrorHandler(
        [&reported](const std::exception& error) { reported.emplace_back(error.what()); });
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

// ---- Volumes and DriveComboBox ----

TEST(Volumes, WhichFileSystemsAreTheUsers) {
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
        EXPECT_EQ(isUserVolume(c.type, QString::fromLatin1(c.root)), c.listed)
            << c.type << " " << c.root;
    }
}

TEST(Volumes, TheLongestMountPointHoldsAFolder) {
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
    EXPECT_EQ(roots.removeDuplicates(), 0);

    QTemporaryDir temporary;
    DirectoryListBox list(nullptr);
    list.openFolder(temporary.path());
    QSignalSpy changes(&list, &DirectoryListBox::folderChanged);
    drives.setDirList(&list);
    EXPECT_EQ(drives.currentIndex(), volumeHolding(roots, list.folder()));
    for (int i = drives.count() - 1; i >= 0; --i) {
        drives.followFolder(roots.at(i));
        EXPECT_EQ(drives.currentIndex(), i);
    }
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(list.folder(), QDir::cleanPath(temporary.path()));
}

TEST(DriveComboBox, ChoosingADriveOpensItsRootInTheList) {
    DriveComboBox drives(nullptr);
    DirectoryListBox list(nullptr);
    QTemporaryDir temporary;
    list.openFolder(temporary.path());
    drives.setDirList(&list);
    emit drives.activated(0);
    EXPECT_EQ(list.folder(), "/");
    EXPECT_EQ(drives.currentIndex(), 0);
}

}  // namespace
}  // namespace quendrix
