// The program as it runs, with one press on "Connect" for the first entry once the system
// has listed its entries: what the tests of the ending signals need dialled.
#include <QListWidget>
#include <QPushButton>

#include "links/link_windows.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    return quendrix::runProgram(argc, argv, [](quendrix::Application& application) {
        quendrix::Tconnection_window* dialog = application.connection_window;
        QObject::connect(
            dialog->RAS.get(), &quendrix::DialUp::EntriesListed, dialog,
            [dialog] {
                const quendrix::ConnectionWindowControls& controls = dialog->ui();
                controls.ListBox1->setCurrentRow(0);
                controls.btnDial->click();
            },
            Qt::QueuedConnection);
    });
}
