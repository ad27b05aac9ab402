// SPDX-License-Identifier: MIT
#include "links/about_window.h"

#include <QFrame>
#include <QLabel>

#include "widgets/accessible_names.h"
#include "widgets/caption_fit.h"
#include "widgets/clickable_label.h"
#include "widgets/control_builders.h"
#include "widgets/focus_frame.h"
#include "widgets/handler_guard.h"
#include "widgets/keyboard_click.h"

namespace quendrix {

namespace {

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

ClickableLabel* makeLink(QWidget* parent, const char* name, const QString& text,
                         const QRect& place) {
    auto* link = placed(new ClickableLabel(text, parent), name, place);
    link->setCursor(Qt::PointingHandCursor);
    link->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    fitLabelCaptions(link);
    paint(link, linkColor(link->palette()));
    return link;
}

}  // namespace

AboutWindow::AboutWindow(ProgramState& state, QWidget* owner)
    : OnDemandWindow(owner, dialogFrame()), state_(state) {
    setObjectName("AboutWindow");
    setWindowTitle("About");
    // The background in the colour of an active window's border: the style's mid shade.
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Active, QPalette::Mid));
    setPalette(background);
    setAutoFillBackground(true);
    fixAndCentre(this, 194, 134);
}

void AboutWindow::layOutControls() {
    panel = placed(new QFrame(this), "Panel2", {8, 8, 177, 121});
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    titleLabel = makeLabel(panel, "Title", "Quendrix", {8, 8, 161, 13}, Align::Centre);
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    fitLabelCaptions(titleLabel);
    paint(titleLabel, textColor(palette()));
    versionLabel = makeLabel(panel, "Label3", "Version  1.0", {8, 32, 161, 13}, Align::Centre);
    paint(versionLabel, textColor(palette()));
    mailLink = makeLink(panel, "Label2", MakerMailAddress, {24, 72, 137, 13});
    webLink = makeLink(panel, "Label1", MakerWebAddressShown, {24, 88, 137, 13});

    // The links by keyboard too: Tab reaches them, Space and Enter follow them.
    for (ClickableLabel* link : {mailLink, webLink}) {
        clickOnKeys(link, [link] { link->click(); });
        showFocusFrame(link, 0);
    }
    chainFocus({mailLink, webLink});
    setOpeningFocus(mailLink);
    connect(webLink, &ClickableLabel::clicked, this,
            guarded([this] { offerLink(MakerWebAddress); }));
    connect(mailLink, &ClickableLabel::clicked, this, guarded([this] {
                offerLink(std::string("mailto:") + MakerMailAddress + "?subject=Quendrix");
            }));

    evenLabelFonts(this);
    nameWindow(this, {}, {});
}

void AboutWindow::offerLink(const std::string& target) {
    state_.linkTarget = target;
    emit connectionAsked();
    hide();
}

}  // namespace quendrix
