// SPDX-License-Identifier: MIT
#include "links/connection_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>

#include "files/open_in_desktop.h"
#include "services/services.h"
#include "widgets/accessible_names.h"
#include "widgets/caption_fit.h"
#include "widgets/control_builders.h"
#include "widgets/handler_guard.h"

namespace quendrix {

namespace {

// A password field shows every character as "*", whatever the style's own choice.
class StarPasswordStyle : public QProxyStyle {
public:
    // Over a style of the application's kind, so that the field looks like every other one.
    explicit StarPasswordStyle(QStyle* base) : QProxyStyle(base) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

ConnectionWindow::ConnectionWindow(ProgramState& state, QWidget* owner, QStyle* (*makeFieldStyle)())
    : OnDemandWindow(owner, dialogFrame()), state_(state), makeFieldStyle_(makeFieldStyle) {
    setObjectName("connection_window");
    setWindowTitle("Connect");
    fixAndCentre(this, 352, 209);

    dialUp_ = services().dialUp->create();
    connect(dialUp_.get(), &DialUp::OnConnect, this, guarded([this] { onConnected(); }));
    connect(dialUp_.get(), &DialUp::EntriesListed, this, guarded([this] { showEntries(); }));
}

void ConnectionWindow::layOutControls() {
    connectionGroup = makeGroup(this, "GroupBox2", "Connection", {8, 8, 161, 161});
    connectWithLabel =
        makeLabel(connectionGroup, "Label1", "Connect with:", {16, 16, 129, 13}, Align::Centre);
    entryList = placed(new QListWidget(connectionGroup), "ListBox1", {16, 32, 129, 113});
    entryList->setSelectionMode(QAbstractItemView::SingleSelection);
    entryList->setSortingEnabled(false);

    userGroup = makeGroup(this, "GroupBox1", "User Information", {184, 8, 161, 161});
    userNameLabel = makeLabel(userGroup, "Label2", "User Name:", {16, 24, 129, 13}, Align::Centre);
    userNameEdit = makeEdit(userGroup, "edit1", " ", {16, 48, 129, 21});
    passwordLabel = makeLabel(userGroup, "Label3", "Password:", {16, 88, 129, 13}, Align::Centre);
    passwordEdit = makeEdit(userGroup, "edit2", "", {16, 107, 129, 21});
    passwordEdit->setEchoMode(QLineEdit::Password);

    alreadyConnectedButton =
        makePushButton(this, "Button1", "I'm Allready Connected", {23, 176, 129, 25});
    dialButton = makePushButton(this, "btnDial", "Connect", {197, 176, 133, 25});

    chainFocus({userNameEdit, passwordEdit, entryList, alreadyConnectedButton, dialButton});
    setOpeningFocus(userNameEdit);

    // Made after the fields, so that it outlives them as the window's children go.
    auto* stars = new StarPasswordStyle(makeFieldStyle_());
    stars->setParent(this);
    passwordEdit->setStyle(stars);

    connect(alreadyConnectedButton, &QPushButton::clicked, this, guarded([this] { openLink(); }));
    connect(dialButton, &QPushButton::clicked, this, guarded([this] { dial(); }));

    evenLabelFonts(this);
    nameWindow(this,
               {{entryList, connectWithLabel},
                {userNameEdit, userNameLabel},
                {passwordEdit, passwordLabel}},
               {});
}

ConnectionWindow::~ConnectionWindow() {
    if (dialUp_) dialUp_->HangUp();
}

void ConnectionWindow::start() {
    // Read once: an entry made while the program runs is listed after a restart. The
    // system answers later; the start-up does not wait for it.
    dialUp_->EnumerateEntries();
}

void ConnectionWindow::showEntries() {
    // The list takes the names when it is built, if it is not yet.
    whenBuilt([this, entries = dialUp_->EntryNames] {
        entryList->clear();
        entryList->addItems(entries);
    });
}

void ConnectionWindow::dial() {
    // A press before the system has answered finds the list as it will be.
    dialUp_->awaitEntries();
    dialUp_->UserName = userNameEdit->text();
    dialUp_->Password = passwordEdit->text();
    const QList<QListWidgetItem*> selected = entryList->selectedItems();
    if (selected.isEmpty()) {
        services().boxes->message(ApplicationTitle, "You must select a connection");
        return;
    }
    dialUp_->EntryName = selected.first()->text();
    dialUp_->DialEntry();
}

void ConnectionWindow::onConnected() {
    services().boxes->message(ApplicationTitle, "Connection established");
    // Only the dialog goes: the connection stays up for the link, also when the link
    // cannot be opened and the error box says so.
    hide();
    openLink();
}

void ConnectionWindow::openLink() {
    openInDesktop(state_.linkTarget, OpenedThing::Link);
}

}  // namespace quendrix
