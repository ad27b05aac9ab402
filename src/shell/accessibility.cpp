#include "shell/accessibility.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <utility>
#include <vector>

#include "editor/font_window.h"
#include "files/directory_window.h"
#include "links/link_windows.h"
#include "project/colors.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "widgets/color_swatch.h"
#include "widgets/directory_list_box.h"
#include "widgets/drive_combo_box.h"
#include "widgets/link_label.h"
#include "widgets/up_down.h"

namespace quendrix {

namespace {

using Labelled = std::pair<QWidget*, QLabel*>;
using Named = std::pair<QWidget*, const char*>;

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Only the window's own controls: the windows kept on top are children of the main window.
template <typename Widget>
std::vector<Widget*> ownControls(QWidget* window) {
    std::vector<Widget*> own;
    for (Widget* control : window->findChildren<Widget*>())
        if (control->window() == window) own.push_back(control);
    return own;
}

void nameSpinner(UpDown* spinner, const QString& name) {
    spinner->setAccessibleName(name);
    // The arrows are buttons of their own that a screen reader reaches one by one.
    const auto arrows = spinner->findChildren<QToolButton*>();
    for (QToolButton* arrow : arrows)
        arrow->setAccessibleName(name + (arrow->arrowType() == Qt::UpArrow
                                             ? QStringLiteral(" up")
                                             : QStringLiteral(" down")));
}

// What every window shares: fields named from their labels, controls with a fixed name,
// buttons by their captions, spinners like their fields, links by their text.
void nameWindow(QWidget* window, const std::vector<Labelled>& labelled,
                const std::vector<Named>& named) {
    for (const auto& [control, label] : labelled) {
        control->setAccessibleName(nameFromCaption(label->text()));
        // The label of a field beside it in the same frame is also announced as its label.
        // No caption has an access key, so this adds no shortcut.
        if (label->parentWidget() == control->parentWidget()) label->setBuddy(control);
    }
    for (const auto& [control, name] : named) control->setAccessibleName(QString::fromUtf8(name));
    for (QAbstractButton* button : ownControls<QAbstractButton>(window))
        if (button->accessibleName().isEmpty() && !button->text().trimmed().isEmpty())
            button->setAccessibleName(nameFromCaption(button->text()));
    for (UpDown* spinner : ownControls<UpDown>(window))
        nameSpinner(spinner, spinner->associate()->accessibleName());
    for (LinkLabel* link : ownControls<LinkLabel>(window))
        link->setAccessibleName(link->text().trimmed());
}

// The colour a swatch shows, by the name the window's colour table gives it.
template <typename Table>
void nameSwatches(QWidget* window, const Table& colours) {
    for (const auto& colour : colours)
        for (ColorSwatch* swatch : ownControls<ColorSwatch>(window))
            if (swatch->objectName() == fromView(colour.swatch))
                swatch->setAccessibleName(fromView(colour.name));
}

// A parameter field is named by the caption its label shows for the effect; a field the
// effect leaves unused has its label hidden and goes by its number.
void nameParameterFields(const SlidePageControls& p) {
    for (std::size_t i = 0; i < p.ParamEdits.size(); ++i) {
        const QLabel* label = p.ParamLabels[i];
        const QString name = label->isHidden() ? QStringLiteral("Parameter %1").arg(i + 1)
                                               : nameFromCaption(label->text());
        p.ParamEdits[i]->setAccessibleName(name);
        nameSpinner(p.ParamUpDowns[i], name);
    }
}

// Named again when the page "Slide " or "HTML" is built, with its controls then.
void nameMainWindow(Tmain_window& w) {
    std::vector<Labelled> labelled = {
        {w.A_width_box, w.Label3},      {w.A_height_box, w.Label4},
        {w.A_numSlides_box, w.Label5},  {w.A_slideRate_box, w.Label2},
        {w.A_linkTo, w.Label6},         {w.html_title, w.Label10},
        {w.A_alignment_box, w.Label11}, {w.scroll_speedBox, w.Label18},
    };
    if (w.htmlPageBuilt()) labelled.push_back({w.htmlPage().html_box, w.htmlPage().Label9});
    const bool slidePage = w.slidePageBuilt();
    if (slidePage) {
        const SlidePageControls& p = w.slidePage();
        labelled.insert(labelled.end(), {
                                            {p.S_frameRate, p.Label1},
                                            {p.S_numFrames, p.Label13},
                                            {p.S_bkImage, p.Label8},
                                            {p.S_effectType, p.Label7},
                                            {p.color_label, p.Label12},
                                        });
    }
    nameWindow(&w, labelled,
               {
                   // The message has no label of its own: its frame's title says what it is.
                   {w.A_text, "Applet Scrolling Text"},
                   {w.PageControl1, "Pages"},
               });
    nameSwatches(&w, SlideColors());
    for (QMenu* menu : {w.File1, w.Options1, w.Help1})
        menu->setAccessibleName(nameFromCaption(menu->title()));
    if (!slidePage) return;
    const SlidePageControls& p = w.slidePage();
    for (std::size_t i = 0; i < p.ParamEdits.size(); ++i)
        p.ParamLabels[i]->setBuddy(p.ParamEdits[i]);
    nameParameterFields(p);
    // The labels take new captions whenever the shown effect changes, by the user or by a
    // move to another slide; queued, so that the names are read after the panel is refreshed.
    // Followed once however often the names are applied.
    const QString followerName = QStringLiteral("parameterNameFollower");
    if (w.findChild<QObject*>(followerName, Qt::FindDirectChildrenOnly)) return;
    auto* follower = new QObject(&w);
    follower->setObjectName(followerName);
    QObject::connect(
        p.S_effectType, &QComboBox::currentIndexChanged, follower, [&p] { nameParameterFields(p); },
        Qt::QueuedConnection);
}

}  // namespace

QString nameFromCaption(const QString& caption) {
    QString name = caption;
    // "&&" is a literal ampersand; a single one marks the access key.
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    name.remove(u'&');
    name.replace(u'\x01', u'&');
    name = name.trimmed();
    if (name.endsWith(u':')) name.chop(1);
    return name.trimmed();
}

void applyAccessibleNames(Application& application) {
    nameMainWindow(*application.main_window);
}

void applyAccessibleNames(Tmain_window& window) {
    nameMainWindow(window);
}

void applyAccessibleNames(Tfont_window& window) {
    const FontWindowControls& c = window.ui();
    nameWindow(&window, {{c.fntsize, c.Label2}, {c.Edit1, c.Label1}}, {});
    nameSwatches(&window, FontColors());
}

void applyAccessibleNames(TDirectoryWindow& window) {
    const DirectoryWindowControls& c = window.ui();
    nameWindow(&window, {{c.DirectoryListBox1, c.Label1}}, {{c.DriveComboBox1, "Drive"}});
}

void applyAccessibleNames(TmakeDirectoryWindow& window) {
    const MakeDirectoryWindowControls& c = window.ui();
    nameWindow(&window, {{c.Dir_name_box, c.Label1}}, {});
}

void applyAccessibleNames(Tconnection_window& window) {
    const ConnectionWindowControls& c = window.ui();
    nameWindow(&window, {{c.ListBox1, c.Label1}, {c.edit1, c.Label2}, {c.edit2, c.Label3}}, {});
}

void applyAccessibleNames(TAboutWindow& window) {
    window.ui();
    nameWindow(&window, {}, {});
}

}  // namespace quendrix
