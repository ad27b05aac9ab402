// SPDX-License-Identifier: MIT
// A label that reacts to a click of the left button: the About box's links and, drawn as a
// square of colour, the colour swatches.
#pragma once

#include <QLabel>

namespace quendrix {

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

public slots:
    void click();  // as a mouse click does: nothing while disabled

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;  // a click is a press and a release of the left button inside
};

}  // namespace quendrix
