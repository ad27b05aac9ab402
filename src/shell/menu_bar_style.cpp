/*
 * Delays a menu bar's overflow picture in two steps. A proxy style answers the bar's own request
 * with a null icon, so it must be the application style before the bar is made. An event filter on
 * the button then fetches the picture at the first show.
 */
#include "shell/menu_bar_style.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMenuBar>
#include <QProxyStyle>
#include <QToolButton>

namespace quendrix {

namespace {

// Qt's name for the overflow button of a menu bar.
constexpr const char* OverflowButtonName = "qt_menubar_ext_button";

class WithoutOverflowPicture : public QProxyStyle {
public:
    explicit WithoutOverflowPicture(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option,
                       const QWidget* widget) const override {
        // Asked for while the bar makes its button: the widget is the bar.
        if (picture == SP_ToolBarHorizontalExtensionButton && qobject_cast<const QMenuBar*>(widget))
            return {};
        return QProxyStyle::standardIcon(picture, option, widget);
    }
};

class PictureWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on a QToolButton only, which the static cast relies on. The base call returns
    // false, so the button still handles its show event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* button = static_cast<QToolButton*>(watched);
            if (button->icon().isNull())
                button->setIcon(baseStyle()->standardIcon(
                    QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, button));
            // One show is enough; deletion is deferred because this object's own method is still
            // running.
            button->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Unwraps one proxy level only.
    static QStyle* baseStyle() {
        QStyle* style = QApplication::style();
        if (auto* proxy = qobject_cast<QProxyStyle*>(style)) return proxy->baseStyle();
        return style;
    }
};

}  // namespace

void leaveOutMenuBarOverflowPicture() {
    QStyle* current = QApplication::style();
    if (current == nullptr || dynamic_cast<WithoutOverflowPicture*>(current)) return;
    // The proxy takes the current style over; the application then owns the proxy.
    auto* proxy = new WithoutOverflowPicture(current);
    QApplication::setStyle(proxy);
}

void pictureOverflowButtonWhenShown(QMenuBar* bar) {
    auto* button =
        bar->findChild<QToolButton*>(QLatin1String(OverflowButtonName), Qt::FindDirectChildrenOnly);
    // A button that already has an icon needs no filter.
    if (button == nullptr || !button->icon().isNull()) return;
    // The button owns the filter, so one that never fires goes with it.
    button->installEventFilter(new PictureWhenShown(button));
}

}  // namespace quendrix
