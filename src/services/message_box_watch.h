// SPDX-License-Identifier: MIT
// Knows whether a message box of the program is open. A box waits in a nested loop in
// which the controls' own timers go on (a held spinner arrow repeats): such a control asks
// here before it acts and stops its repeat when a box opens, so that one held arrow brings
// one message, not one for every repeat. A wait that takes no input (wait_without_input.h)
// counts as a box.
#pragma once

#include <QObject>

namespace quendrix {

class MessageBoxWatch final : public QObject {
    Q_OBJECT
public:
    static MessageBoxWatch& instance();
    bool anyOpen() const { return open_ > 0; }

signals:
    // The first box opens.
    void opened();

private:
    friend class OpenMessageBox;
    int open_ = 0;
};

// Marks a box as open for its own lifetime; each implementation of the message boxes holds
// one while its box is up.
class OpenMessageBox {
public:
    OpenMessageBox();
    ~OpenMessageBox();
    OpenMessageBox(const OpenMessageBox&) = delete;
    OpenMessageBox& operator=(const OpenMessageBox&) = delete;
};

}  // namespace quendrix
