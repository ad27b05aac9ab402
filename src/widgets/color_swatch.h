// A square of one colour in a lowered 20x20 frame; a click chooses the colour, and so do
// Space and Enter while it has the keyboard focus, which it takes by Tab.
#pragma once

#include <QColor>
#include <QFrame>

namespace quendrix {

class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    // A lowered frame of 20x20; the 17x18 square of the colour lies one pixel inside it.
    // The window places the frame one pixel up and left of where the square belongs.
    ColorSwatch(const QColor& color, QWidget* parent);
    QColor color() const { return color_; }

public slots:
    void click();  // as a mouse click does: nothing while disabled

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    bool pressed_ = false;  // a click is a press and a release of the left button inside
};

}  // namespace quendrix
