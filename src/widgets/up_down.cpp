// SPDX-License-Identifier: MIT
#include "widgets/up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "services/message_box_watch.h"

namespace quendrix {

namespace {

std::optional<int> plainDecimal(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}

QToolButton* arrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    // Held down, an arrow goes on stepping, each repeat a click of its own.
    button->setAutoRepeat(true);
    return button;
}

void placeArrows(const QWidget* spinner, QToolButton* up, QToolButton* down) {
    const int upper = spinner->height() / 2;
    up->setGeometry(0, 0, spinner->width(), upper);
    down->setGeometry(0, upper, spinner->width(), spinner->height() - upper);
}

}  // namespace

UpDown::UpDown(QLineEdit* associate, int minimum, int maximum, int position, QWidget* parent)
    : QWidget(parent),
      associate_(associate),
      up_(arrowButton(Qt::UpArrow, this)),
      down_(arrowButton(Qt::DownArrow, this)),
      minimum_(minimum),
      maximum_(std::max(minimum, maximum)),
      position_(std::clamp(position, minimum_, maximum_)) {
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(down_, &QToolButton::clicked, this, &UpDown::stepDown);
    // A held arrow lets go when a box opens: after the box it takes no further step
    // until it is pressed again.
    connect(&MessageBoxWatch::instance(), &MessageBoxWatch::opened, this, &UpDown::stopRepeat);
    resize(12, 21);
    placeArrows(this, up_, down_);
}

int UpDown::position() const {
    if (associate_ != nullptr) {
        const std::optional<int> typed = plainDecimal(associate_->text());
        if (typed && *typed >= minimum_ && *typed <= maximum_) position_ = *typed;
    }
    return position_;
}

void UpDown::stepUp() {
    step(+1);
}
void UpDown::stepDown() {
    step(-1);
}

void UpDown::stopRepeat() {
    up_->setDown(false);
    down_->setDown(false);
}

void UpDown::step(int delta) {
    if (!isEnabled()) return;
    // A repeat that comes while a box waits for its answer does nothing.
    if (MessageBoxWatch::instance().anyOpen()) {
        stopRepeat();
        return;
    }
    const int current = position();
    const int next = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(current) + delta, minimum_, maximum_));
    if (next == current) return;  // at an end of the range: no wrap, nothing written
    position_ = next;
    // setText of a different text runs the edit's change handler, as typing would.
    if (associate_ != nullptr) associate_->setText(QString::number(next));
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeArrows(this, up_, down_);
}

}  // namespace quendrix
