// A label that reacts to a click (the About box's links).
#pragma once

#include <QLabel>

namespace quendrix {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

public slots:
    void click();  // as a mouse click does

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace quendrix
