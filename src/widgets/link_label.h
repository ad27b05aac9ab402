// A label that reacts to a click (the About box's links).
#pragma once

#include <QLabel>

namespace quendrix {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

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
