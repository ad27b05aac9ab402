// SPDX-License-Identifier: MIT
#include "services/message_box_watch.h"

namespace quendrix {

MessageBoxWatch& MessageBoxWatch::instance() {
    static MessageBoxWatch watch;
    return watch;
}

OpenMessageBox::OpenMessageBox() {
    MessageBoxWatch& watch = MessageBoxWatch::instance();
    // The count rises before the signal, so handlers already see anyOpen() as true; a nested box
    // sends no second signal.
    if (watch.open_++ == 0) emit watch.opened();
}

OpenMessageBox::~OpenMessageBox() {
    --MessageBoxWatch::instance().open_;
}

}  // namespace quendrix
