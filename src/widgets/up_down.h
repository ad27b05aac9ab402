// SPDX-License-Identifier: MIT
// A spinner bound to an edit: each arrow moves the number in the edit by one within its
// range, without wrapping, and writes it back as plain decimal text, which runs the edit's
// change handler as typed text would.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace quendrix {

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* associate, int minimum, int maximum, int position, QWidget* parent);

    QLineEdit* associate() const { return associate_; }
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // The edit's number when it holds a plain decimal (leading blanks, an optional sign,
    // digits, nothing after them) within the range, else the last position the spinner knew.
    // Reading it remembers it.
    int position() const;

public slots:
    // What a click on the up or the down arrow does; a disabled spinner does nothing.
    void stepUp();
    void stepDown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int delta);
    // Releases a held arrow, which ends its repeat.
    void stopRepeat();
    QLineEdit* associate_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_;
    int maximum_;
    mutable int position_;
};

}  // namespace quendrix
