// A square of one colour in a lowered 20x20 frame; a click chooses the colour.
#pragma once

#include <QColor>
#include <QFrame>

namespace quendrix {

class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    // Placed so that the 17x18 square lies at x,y; the frame is one pixel outside it.
    ColorSwatch(const QColor& color, QWidget* parent);
    QColor color() const { return color_; }

public slots:
    void click();  // as a mouse click does

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

}  // namespace quendrix
