// SPDX-License-Identifier: MIT
#include "files/picture_files.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <array>

#include "platform/number_parse.h"

namespace quendrix {

namespace {

// Decides by suffix which files count as pictures, supplies the settings for the two picture
// dialogs, and words the tooltip for a slide's picture. The tooltip joins the size read by
// pictureSize with the applet's size from its text fields. The suffixes are lower case without a
// dot, the form hasPictureSuffix compares against.
constexpr std::array<const char*, 7> PictureSuffixes = {"png",  "jpg", "jpeg", "gif",
                                                        "webp", "bmp", "svg"};

QString dimensions(int width, int height) {
    return QStringLiteral("%1 \u00d7 %2 pixels").arg(width).arg(height);
}

}  // namespace

// Repeats the suffixes of PictureSuffixes by hand: a type added to one list must be added to the
// other, or dialogs and drops will disagree.
const char* const PictureFilter = "Pictures (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg)";

FileDialogSettings addPicturesDialogSettings() {
    FileDialogSettings settings;
    settings.filter = QString::fromLatin1(PictureFilter) + QStringLiteral(";;All Files (*.*)");
    settings.selectedFilter = QString::fromLatin1(PictureFilter);
    settings.existingOnly = true;
    return settings;
}

FileDialogSettings browseDialogSettings() {
    FileDialogSettings settings;
    settings.filter = QString::fromLatin1(PictureFilter) +
                      QStringLiteral(";;All Files (*.*);;JPEG (*.jpg);;GIF (*.gif)");
    settings.selectedFilter = QString::fromLatin1(PictureFilter);
    settings.defaultSuffix = QStringLiteral("gif");
    settings.existingOnly = true;
    return settings;
}

// Looks at the name alone, without touching the disk. Only the part after the last dot counts:
// "a.b.PNG" gives "png" and passes, "a.png.zip" does not.
bool hasPictureSuffix(const std::string& path) {
    const QString suffix =
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).suffix().toLower();
    for (const char* picture : PictureSuffixes)
        if (suffix == QLatin1String(picture)) return true;
    return false;
}

std::optional<QSize> pictureSize(const std::string& path) {
    QImageReader reader(QFile::decodeName(QByteArray::fromStdString(path)));
    // The size comes from the header: a picture of many megapixels is not decoded for it.
    const QSize size = reader.size();
    // A size of 0 by 10 is valid to Qt but empty, so both tests lead to no size.
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return size;
}

QString pictureToolTip(const std::string& name, const std::string& path,
                       const std::string& appletWidth, const std::string& appletHeight) {
    if (name.empty()) return {};
    QString tip = QString::fromStdString(name);
    // Checked before pictureSize, which returns nothing for missing and unreadable files alike. A
    // folder of that name also counts as missing.
    if (!QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).isFile())
        return tip + QStringLiteral("\nNot in the working directory");
    const std::optional<QSize> size = pictureSize(path);
    if (!size) return tip + QStringLiteral("\nNot a picture that can be read");
    tip += QLatin1Char('\n') + dimensions(size->width(), size->height());
    const auto width = tryStrToInt(appletWidth);
    const auto height = tryStrToInt(appletHeight);
    // Without two numeric applet sizes, or with equal ones, the tip ends at the picture's size.
    // For a 400 by 300 applet, an 800 by 200 picture is made smaller because one side exceeds it,
    // and a 200 by 300 one is centred.
    if (!width || !height || (*width == size->width() && *height == size->height())) return tip;
    tip += QStringLiteral("\nThe applet is ") + dimensions(*width, *height);
    // The player fits a larger picture into the applet and centres a smaller one.
    if (size->width() > *width || size->height() > *height)
        tip += QStringLiteral(": the picture is made smaller to fit");
    else
        tip += QStringLiteral(": the picture lies centred on the slide's colour");
    return tip;
}

}  // namespace quendrix
