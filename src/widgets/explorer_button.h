// SPDX-License-Identifier: MIT
// A flat picture button with a caption: the picture is drawn in colour while the mouse is
// over the button and in a quieter form while it is away. It takes the keyboard focus by
// Tab (a mouse click leaves the focus where it was), shows it with a ring of its own, and
// clicks with Space, Return and Enter.
#pragma once

#include <QToolButton>

namespace quendrix {

// The pictures the program's buttons use, drawn by the program itself.
enum class ButtonPicture {
    None,
    Previous,
    Next,
    Browse,
    Copy,
    Save,
    MakeHtml,
    TestApplet,
    SetDirectory,
    ResetAll,
    Font
};

class ExplorerButton : public QToolButton {
    Q_OBJECT
public:
    // layout: Qt::ToolButtonTextUnderIcon (picture above the caption),
    // Qt::ToolButtonTextBesideIcon (picture left of it) or Qt::ToolButtonTextOnly.
    ExplorerButton(const QString& caption, ButtonPicture picture, Qt::ToolButtonStyle layout,
                   QWidget* parent);

    ButtonPicture picture() const { return picture_; }
    // True while the mouse is over the button and the lively picture is shown.
    bool hovered() const { return hovered_; }

    // Where the picture and the caption are drawn at the button's present size and font.
    // The caption font is the button's own, narrowed where the caption would not fit
    // otherwise, so that no caption is ever clipped.
    QRect pictureRect() const;
    QRect captionRect() const;
    QFont captionFont() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout {
        QRect picture;
        QRect caption;
        QFont font;
    };
    Layout layout() const;
    void updatePicture();
    ButtonPicture picture_;
    bool hovered_ = false;
    QIcon lively_;
    QIcon quiet_;
};

}  // namespace quendrix
