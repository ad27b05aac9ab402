#include "shell/app_icon.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>

// The resource lives in a static library: naming its registration keeps the linker from
// dropping it. The macro must be used outside any namespace.
static void registerProgramPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(quendrix);
        return true;
    }();
    (void)registered;
}

namespace quendrix {

namespace {

constexpr const char* IconResource = ":/quendrix/quendrix.svg";
// Every size drawn from the vector picture itself, so that no size is a blurred scaling of
// another, also on screens that double the pixels.
constexpr std::array<int, 7> IconSizes = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

QIcon programIcon() {
    registerProgramPictures();
    QSvgRenderer renderer(QString::fromLatin1(IconResource));
    if (!renderer.isValid()) return {};
    QIcon icon;
    for (const int size : IconSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void applyProgramIcon() {
    const QIcon icon = programIcon();
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

}  // namespace quendrix
