// The About box and the connection dialog: their controls at their fixed places, and their
// wiring.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>

#include "links/link_windows.h"
#include "services/services.h"
#include "shell/accessibility.h"
#include "shell/control_builders.h"
#include "shell/handler_guard.h"
#include "shell/look_style.h"
#include "widgets/caption_fit.h"
#include "widgets/link_label.h"

namespace quendrix {

namespace {

// A password field shows every character as "*", whatever the style's own choice.
class StarPasswordStyle : public QProxyStyle {
public:
    // Over a style of the application's kind, so that the field looks like every other one.
    StarPasswordStyle() : QProxyStyle(createStyleLikeApplication()) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void paint(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// The About box's texts are black and its links dark blue, as on a light desktop; on a dark
// one those would not be seen, and the desktop's own text colour and a light blue stand in.
bool darkDesktop(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

QColor textColor(const QPalette& palette) {
    return darkDesktop(palette) ? palette.color(QPalette::WindowText) : QColor(Qt::black);
}

QColor linkColor(const QPalette& palette) {
    return darkDesktop(palette) ? QColor(130, 170, 255) : QColor(0, 0, 160);
}

LinkLabel* makeLink(QWidget* parent, const char* name, const QString& text, const QRect& place) {
    auto* link = placed(new LinkLabel(text, parent), name, place);
    link->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    fitLabelCaptions(link);
    paint(link, linkColor(link->palette()));
    return link;
}

}  // namespace

TAboutWindow::TAboutWindow(QWidget* owner) : QWidget(owner, dialogFrame()) {
    setObjectName("AboutWindow");
    setWindowTitle("About");
    // The background in the colour of an active window's border: the style's mid shade.
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Active, QPalette::Mid));
    setPalette(background);
    setAutoFillBackground(true);
    fixAndCentre(this, 194, 134);
}

void TAboutWindow::buildControls() {
    Panel2 = placed(new QFrame(this), "Panel2", {8, 8, 177, 121});
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Title = makeLabel(Panel2, "Title", "Quendrix", {8, 8, 161, 13}, Align::Centre);
    QFont bold = Title->font();
    bold.setBold(true);
    Title->setFont(bold);
    fitLabelCaptions(Title);
    paint(Title, textColor(palette()));
    Label3 = makeLabel(Panel2, "Label3", "Version  1.0", {8, 32, 161, 13}, Align::Centre);
    paint(Label3, textColor(palette()));
    Label2 = makeLink(Panel2, "Label2", MakerMailAddress, {24, 72, 137, 13});
    Label1 = makeLink(Panel2, "Label1", MakerWebAddressShown, {24, 88, 137, 13});

    connect(Label1, &LinkLabel::clicked, this, guarded([this] { Label1Click(); }));
    connect(Label2, &LinkLabel::clicked, this, guarded([this] { Label2Click(); }));

    evenLabelFonts(this);
}

Tconnection_window::Tconnection_window(QWidget* owner) : QWidget(owner, dialogFrame()) {
    setObjectName("connection_window");
    setWindowTitle("Connect");
    fixAndCentre(this, 352, 209);

    RAS = services().dialUp->create();
    connect(RAS.get(), &DialUp::OnConnect, this, guarded([this] { RASConnect(); }));
    connect(RAS.get(), &DialUp::EntriesListed, this, guarded([this] { RASEntriesListed(); }));
}

void Tconnection_window::buildControls() {
    GroupBox2 = makeGroup(this, "GroupBox2", "Connection", {8, 8, 161, 161});
    Label1 = makeLabel(GroupBox2, "Label1", "Connect with:", {16, 16, 129, 13}, Align::Centre);
    ListBox1 = placed(new QListWidget(GroupBox2), "ListBox1", {16, 32, 129, 113});
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setSortingEnabled(false);

    GroupBox1 = makeGroup(this, "GroupBox1", "User Information", {184, 8, 161, 161});
    Label2 = makeLabel(GroupBox1, "Label2", "User Name:", {16, 24, 129, 13}, Align::Centre);
    edit1 = makeEdit(GroupBox1, "edit1", " ", {16, 48, 129, 21});
    Label3 = makeLabel(GroupBox1, "Label3", "Password:", {16, 88, 129, 13}, Align::Centre);
    edit2 = makeEdit(GroupBox1, "edit2", "", {16, 107, 129, 21});
    edit2->setEchoMode(QLineEdit::Password);

    Button1 = makePushButton(this, "Button1", "I'm Allready Connected", {23, 176, 129, 25});
    btnDial = makePushButton(this, "btnDial", "Connect", {197, 176, 133, 25});

    chainFocus({edit1, edit2, ListBox1, Button1, btnDial});

    // Made after the fields, so that it outlives them as the window's children go.
    auto* stars = new StarPasswordStyle;
    stars->setParent(this);
    edit2->setStyle(stars);

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(btnDial, &QPushButton::clicked, this, guarded([this] { btnDialClick(); }));

    evenLabelFonts(this);
}

Tconnection_window::~Tconnection_window() {
    if (RAS) RAS->HangUp();
}

const AboutWindowControls& TAboutWindow::ui() {
    controls_.build([this] {
        buildControls();
        applyAccessibleNames(*this);
    });
    return *this;
}

void TAboutWindow::setVisible(bool visible) {
    // Before the first show, so that the controls are laid out and painted with the window.
    if (visible) ui();
    QWidget::setVisible(visible);
}

const ConnectionWindowControls& Tconnection_window::ui() {
    controls_.build([this] {
        buildControls();
        applyAccessibleNames(*this);
    });
    return *this;
}

void Tconnection_window::setVisible(bool visible) {
    // Before the first show, so that the controls are laid out and painted with the window.
    if (visible) ui();
    QWidget::setVisible(visible);
}

}  // namespace quendrix
