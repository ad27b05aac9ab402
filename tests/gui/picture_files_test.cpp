// SPDX-License-Identifier: MIT
// Pictures as the slides take them: the real dialogs for several pictures and for Browse,
// the picture types a drop takes, the size read from a picture's header and the picture
// field's tooltip.
#include "files/picture_files.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "services/qt_file_dialogs.h"
#include "test_windows.h"
#include "widgets/handler_guard.h"

namespace quendrix {
namespace {

// Gives the path in the file system's own encoding as a std::string, the form in which the dialogs
// return names and pictureSize takes them.
std::string native(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A failed ASSERT leaves only this helper, not the test that called it. The file is closed when
// the QFile goes out of scope, so the content is on disk before the caller reads it.
void writeText(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The format decides the bytes whatever the name's suffix says, so a caller can put PNG data under
// another suffix, as the Browse test does with there.gif.
void writePicture(const QString& path, int width, int height, const char* format = "PNG") {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(path, format));
}

// ---- The dialogs ----

struct DialogSeen {
    bool opened = false;
    // Starts at a mode that neither dialog test expects, so a dialog that was never looked at
    // cannot pass the check of its mode.
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QStringList filters;
    QString selectedFilter;
    bool stillOpenAfterAccept = false;
};

// When the dialog opens: looks at it, types names into its file name box and accepts, as
// the Open button does. A dialog that does not take the names is seen still open and closed.
void answerDialog(DialogSeen& seen, const QString& typed) {
    // Call this before the blocking call that opens the dialog: it only starts a timer and
    // returns, and the timer then fires inside the dialog's own event loop. The caller's seen is
    // held by reference and must outlive that call.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, typed] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Until the dialog is up there is no modal widget, or one that is not yet visible; the
        // timer simply tries again 10 ms later.
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        seen.opened = true;
        seen.fileMode = dialog->fileMode();
        seen.filters = dialog->nameFilters();
        seen.selectedFilter = dialog->selectedNameFilter();
        // An empty name stands for Cancel. The dialog's settings have been noted by then, so a
        // cancelled dialog can be checked too.
        if (typed.isEmpty()) return dialog->reject();
        // This is the object name that Qt's own widget dialog gives its file name box. Without
        // such a box the dialog is cancelled, so that the blocked call returns.
        auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!nameBox) return dialog->reject();
        nameBox->setText(typed);
        // A refused name leaves the dialog open, with a warning box over it: the box and
        // then the dialog are closed, so that the test goes on.
        auto* after = new QTimer(dialog);  // goes with the dialog
        after->setInterval(10);
        // Each tick deals with the topmost window. For missing.jpg the first tick finds the
        // warning box, notes it and closes it, which lets accept() return; a later tick finds the
        // dialog itself on top and cancels it.
        QObject::connect(after, &QTimer::timeout, [after, dialog, &seen] {
            QWidget* top = QApplication::activeModalWidget();
            if (top && top != dialog) {
                seen.stillOpenAfterAccept = true;
                top->close();
                return;
            }
            after->stop();
            after->deleteLater();
            // A dialog that took the names is already hidden, and rejecting it then would spoil
            // its result.
            if (dialog->isVisible()) dialog->reject();
        });
        // Must start before accept(): a refused name makes accept() wait in the warning box's
        // loop, and only a timer already running can close that box.
        after->start();
        // QFileDialog makes accept() protected while QDialog has it public. The call is virtual,
        // so the file dialog's own checks of the names still run.
        static_cast<QDialog*>(dialog)->accept();
    });
    poll->start();
}

// The order counts: the tests compare the whole list, and the first entry must also be the one
// selected when the dialog opens.
const QStringList PictureFilters = {
    QStringLiteral("Pictures (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg)"),
    QStringLiteral("All Files (*)")};

TEST(PictureDialogs, AddPicturesOffersThePictureTypesFirstAndGivesEveryFileChosen) {
    QTemporaryDir folder;
    writePicture(folder.filePath("a.png"), 4, 4);
    writePicture(folder.filePath("b c.jpg"), 4, 4, "JPEG");
    DialogSeen seen;
    // Several names go into the box each in quotes with a space between. The space inside "b
    // c.jpg" shows that a quoted name is not split in two.
    answerDialog(
        seen,
        QStringLiteral("\"%1\" \"%2\"").arg(folder.filePath("a.png"), folder.filePath("b c.jpg")));
    const auto chosen = QtFileDialogs().openFiles(nullptr, addPicturesDialogSettings());
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.fileMode, QFileDialog::ExistingFiles);
    EXPECT_EQ(seen.filters, PictureFilters);
    EXPECT_EQ(seen.selectedFilter, PictureFilters.first());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, (std::vector<std::string>{native(folder.filePath("a.png")),
                                                 native(folder.filePath("b c.jpg"))}));
}

TEST(PictureDialogs, CancellingAddPicturesGivesNothing) {
    DialogSeen seen;
    answerDialog(seen, QString());
    // Cancelling must give no value at all, which is not the same as an empty list of files.
    EXPECT_FALSE(QtFileDialogs().openFiles(nullptr, addPicturesDialogSettings()).has_value());
    EXPECT_TRUE(seen.opened);
}

TEST(PictureDialogs, BrowseOffersThePictureTypesFirstAndRefusesANameThatIsNotThere) {
    QTemporaryDir folder;
    DialogSeen seen;
    // Nothing has written missing.jpg, so the dialog refuses it and answerDialog has to close the
    // warning and cancel; openFile then gives no value.
    answerDialog(seen, folder.filePath("missing.jpg"));
    EXPECT_FALSE(QtFileDialogs().openFile(nullptr, browseDialogSettings()).has_value());
    EXPECT_EQ(seen.fileMode, QFileDialog::ExistingFile);
    EXPECT_TRUE(seen.stillOpenAfterAccept);
    const QStringList browseFilters =
        PictureFilters + QStringList{QStringLiteral("JPEG (*.jpg)"), QStringLiteral("GIF (*.gif)")};
    EXPECT_EQ(seen.filters, browseFilters);
    EXPECT_EQ(seen.selectedFilter, PictureFilters.first());

    // The data is PNG under a .gif name. That is enough here, since the dialog is only asked for a
    // file that exists.
    writePicture(folder.filePath("there.gif"), 4, 4, "PNG");
    DialogSeen again;
    answerDialog(again, folder.filePath("there.gif"));
    const auto chosen = QtFileDialogs().openFile(nullptr, browseDialogSettings());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, native(folder.filePath("there.gif")));
}

// The last two cases differ from ExistingFile by one argument each: without the third, or without
// the first, the mode falls back to AnyFile.
TEST(PictureDialogs, FileModes) {
    EXPECT_EQ(dialogFileMode(true, true, false), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialogFileMode(true, false, true), QFileDialog::ExistingFile);
    EXPECT_EQ(dialogFileMode(true, false, false), QFileDialog::AnyFile);
    EXPECT_EQ(dialogFileMode(false, false, true), QFileDialog::AnyFile);
}

// ---- Which files a drop takes ----

TEST(PictureFiles, ADropTakesThePictureTypesInEitherCase) {
    // None of these files is created, so the name alone has to decide.
    for (const char* name :
         {"a.png", "b.JPG", "c.jpeg", "d.Gif", "e.webp", "f.bmp", "g.svg", "/some folder/h.png"})
        EXPECT_TRUE(hasPictureSuffix(name)) << name;
    // A bare "png" has no dot, in "a.png.txt" only the last suffix counts, and "folder.png/" ends
    // in a slash and so names no file.
    for (const char* name : {"notes.txt", "png", "a.png.txt", "folder.png/", "", "a.tiff"})
        EXPECT_FALSE(hasPictureSuffix(name)) << name;
}

// ---- Size and tooltip ----

class PictureSizes : public ::testing::Test {
protected:
    QTemporaryDir folder;
    std::string path(const char* name) const { return native(folder.filePath(name)); }
};

// Width and height differ in each picture, so swapped values would fail. The SVG has no pixels to
// count: its size comes from the width and height of its root element.
TEST_F(PictureSizes, AreReadFromTheFilesOfEachType) {
    writePicture(folder.filePath("p.png"), 640, 480);
    writePicture(folder.filePath("p.jpg"), 33, 17, "JPEG");
    writePicture(folder.filePath("p.bmp"), 5, 7, "BMP");
    writeText(folder.filePath("p.svg"),
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="90"></svg>)");
    writeText(folder.filePath("not.png"), "not a picture");
    EXPECT_EQ(pictureSize(path("p.png")), QSize(640, 480));
    EXPECT_EQ(pictureSize(path("p.jpg")), QSize(33, 17));
    EXPECT_EQ(pictureSize(path("p.bmp")), QSize(5, 7));
    EXPECT_EQ(pictureSize(path("p.svg")), QSize(120, 90));
    EXPECT_FALSE(pictureSize(path("not.png")).has_value());
    EXPECT_FALSE(pictureSize(path("missing.png")).has_value());
}

TEST_F(PictureSizes, TheTooltipTellsTheSizeAndHowTheAppletShowsIt) {
    writePicture(folder.filePath("sun.png"), 320, 240);
    writeText(folder.filePath("text.png"), "text");
    struct Case {
        const char* name;
        const char* width;
        const char* height;
        QString tip;
    };
    // The tip compares the picture's 320 × 240 with the applet's fields. Equal sizes add nothing,
    // a width of 100 is below 320 and so shrinks the picture, and 400 × 300 leaves room around it.
    const Case cases[] = {
        {"sun.png", "320", "240", QStringLiteral("sun.png\n320 \u00d7 240 pixels")},
        {"sun.png", "100", "240",
         QStringLiteral("sun.png\n320 \u00d7 240 pixels\nThe applet is 100 \u00d7 240 pixels: "
                        "the picture is made smaller to fit")},
        {"sun.png", "400", "300",
         QStringLiteral("sun.png\n320 \u00d7 240 pixels\nThe applet is 400 \u00d7 300 pixels: "
                        "the picture lies centred on the slide's colour")},
        // A size field that holds no number has nothing to compare with.
        {"sun.png", " ", "300", QStringLiteral("sun.png\n320 \u00d7 240 pixels")},
        {"gone.png", "320", "240", QStringLiteral("gone.png\nNot in the working directory")},
        {"text.png", "320", "240", QStringLiteral("text.png\nNot a picture that can be read")},
        {"", "320", "240", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureToolTip(c.name, path(c.name), c.width, c.height), c.tip)
            << c.name << " " << c.width << "x" << c.height;
}

// ---- The picture field of the main window ----

TEST(PictureField, ItsTooltipFollowsTheFieldTheAppletsSizeAndTheWorkingFolder) {
    // Only the first folder gets the picture, so moving to the second must change the tip although
    // the field's text stays the same.
    QTemporaryDir first;
    QTemporaryDir second;
    writePicture(first.filePath("sun.png"), 320, 240);
    testing_support::SilentBoxes boxes;
    std::unique_ptr<Application> application = testing_support::buildWindows(boxes);
    MainWindow& main = application->mainWindow();
    auto* field = control<QLineEdit>(main, "S_bkImage");
    EXPECT_EQ(field->toolTip(), QString());

    application->state().workingDir = native(first.path());
    main.showWorkingDir();
    setTextFromCode(control<QLineEdit>(main, "A_width_box"), "320");
    setTextFromCode(control<QLineEdit>(main, "A_height_box"), "240");
    setTextFromCode(field, "sun.png");
    EXPECT_EQ(field->toolTip(), QStringLiteral("sun.png\n320 \u00d7 240 pixels"));
    // Only the width changes here, not the picture field. As 160 is below 320, the tip gains the
    // line about the smaller picture.
    setTextFromCode(control<QLineEdit>(main, "A_width_box"), "160");
    EXPECT_EQ(field->toolTip(), QStringLiteral("sun.png\n320 \u00d7 240 pixels\nThe applet is "
                                               "160 \u00d7 240 pixels: the picture is made "
                                               "smaller to fit"));
    // Another working folder, without the picture.
    application->state().workingDir = native(second.path());
    // The state is a plain member that was just assigned; this call is what makes the window take
    // up the new folder and renew the tip.
    main.showWorkingDir();
    EXPECT_EQ(field->toolTip(), QStringLiteral("sun.png\nNot in the working directory"));
    setTextFromCode(field, QString());
    EXPECT_EQ(field->toolTip(), QString());
}

}  // namespace
}  // namespace quendrix
