// SPDX-License-Identifier: MIT
// The program as it runs, with one press on "Connect" for the first entry once the system
// has listed its entries: what the tests of the ending signals need dialled.
#include <QListWidget>
#include <QPushButton>

#include "links/connection_window.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    return quendrix::runProgram(argc, argv, [](quendrix::Application& application) {
        quendrix::ConnectionWindow* dialog = &application.connectionWindow();
        QObject::connect(
            &dialog->dialUp(), &quendrix::DialUp::EntriesListed, dialog,
            [dialog] {
                dialog->buildControls();
                dialog->findChild<QListWidget*>(QStringLiteral("ListBox1"))->setCurrentRow(0);
                dialog->findChild<QPushButton*>(QStringLiteral("btnDial"))->click();
            },
            Qt::QueuedConnection);
    });
}
