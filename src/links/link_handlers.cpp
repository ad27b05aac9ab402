// The About box's links and the connection dialog.
#include <QLineEdit>
#include <QListWidget>

#include "files/open_in_desktop.h"
#include "links/link_windows.h"
#include "services/services.h"
#include "shell/application.h"

namespace quendrix {

namespace {

// A link is opened only from the connection dialog: the user may have to dial first.
void offerConnection(TAboutWindow& about, const std::string& target) {
    app().LinkTarget = target;
    Tconnection_window* dialog = app().connection_window;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    about.hide();
}

void openLinkTarget() {
    openInDesktop(app().LinkTarget, OpenedThing::Link);
}

}  // namespace

void TAboutWindow::Label1Click() {
    offerConnection(*this, MakerWebAddress);
}

void TAboutWindow::Label2Click() {
    offerConnection(*this, std::string("mailto:") + MakerMailAddress + "?subject=Quendrix");
}

void Tconnection_window::FormCreate() {
    // Read once: an entry made while the program runs is listed after a restart. The
    // system answers later; the start-up does not wait for it.
    RAS->EnumerateEntries();
}

void Tconnection_window::RASEntriesListed() {
    // The list takes the names when it is built, if it is not yet.
    controls_.write([this, entries = RAS->EntryNames] {
        ListBox1->clear();
        ListBox1->addItems(entries);
    });
}

void Tconnection_window::btnDialClick() {
    // A press before the system has answered finds the list as it will be.
    RAS->awaitEntries();
    RAS->UserName = edit1->text();
    RAS->Password = edit2->text();
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    if (selected.isEmpty()) {
        services().boxes->message(Application::Title, "You must select a connection");
        return;
    }
    RAS->EntryName = selected.first()->text();
    RAS->DialEntry();
}

void Tconnection_window::RASConnect() {
    services().boxes->message(Application::Title, "Connection established");
    // Only the dialog goes: the connection stays up for the link, also when the link
    // cannot be opened and the error box says so.
    hide();
    openLinkTarget();
}

void Tconnection_window::Button1Click() {
    openLinkTarget();
}

}  // namespace quendrix
