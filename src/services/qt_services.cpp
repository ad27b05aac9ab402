// SPDX-License-Identifier: MIT
#include <QClipboard>
#include <QGuiApplication>

#include "services/nm_dial_up.h"
#include "services/qt_file_dialogs.h"
#include "services/qt_message_boxes.h"
#include "services/qt_settings.h"
#include "services/qt_shell.h"
#include "services/services.h"

namespace quendrix {

namespace {

// Gathers the program's services into one set of pointers, adding a small clipboard that passes
// text on to Qt's.
class QtClipboard final : public Clipboard {
public:
    void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
};

}  // namespace

Services qtServices() {
    // Static, so that the pointers outlive this call and every call hands out the same objects,
    // each built on the first.
    static QtMessageBoxes boxes;
    static QtFileDialogs dialogs;
    static QtShell shell;
    static QtClipboard clipboard;
    static NmDialUpFactory dialUp;
    static QtSettingsStore settings;
    return Services{&boxes, &dialogs, &shell, &clipboard, &dialUp, &settings};
}

}  // namespace quendrix
