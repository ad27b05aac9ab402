#include "shell/app_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <utility>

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

// Each size is drawn from the picture the first time a window system asks for it: most are
// never asked for, and drawing them all would hold up the start of the program.
class ProgramIconEngine : public QIconEngine {
public:
    explicit ProgramIconEngine(std::shared_ptr<QSvgRenderer> renderer)
        : renderer_(std::move(renderer)) {}

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        const int side = std::min({size.width(), size.height(), IconSizes.back()});
        return side > 0 ? QSize(side, side) : QSize();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = actualSize(size, mode, state).width();
        if (side <= 0) return {};
        auto found = drawn_.find(side);
        if (found == drawn_.end()) found = drawn_.emplace(side, draw(side)).first;
        return found->second;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap shown = pixmap(rect.size(), mode, state);
        painter->drawPixmap(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                    (rect.height() - shown.height()) / 2),
                            shown);
    }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        QList<QSize> sizes;
        for (const int side : IconSizes) sizes.append(QSize(side, side));
        return sizes;
    }

    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

private:
    QPixmap draw(int size) const {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer_->render(&painter, QRectF(0, 0, size, size));
        painter.end();
        return pixmap;
    }

    std::shared_ptr<QSvgRenderer> renderer_;
    std::map<int, QPixmap> drawn_;
};

}  // namespace

QIcon programIcon() {
    registerProgramPictures();
    auto renderer = std::make_shared<QSvgRenderer>(QString::fromLatin1(IconResource));
    if (!renderer->isValid()) return {};
    return QIcon(new ProgramIconEngine(std::move(renderer)));
}

void applyProgramIcon() {
    const QIcon icon = programIcon();
    if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

}  // namespace quendrix
