// SPDX-License-Identifier: MIT
// The main window's controls at their fixed places: the three tab pages, the command
// column, the status bar and the menu.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>

#include "project/effects.h"
#include "shell/main_window.h"
#include "widgets/caption_fit.h"
#include "widgets/color_swatch.h"
#include "widgets/control_builders.h"
#include "widgets/up_down.h"

namespace quendrix {

namespace {

// The start position is fixed at 1 to match the text "1" that the fields paired through this
// helper are built with. A spinner that starts elsewhere has to be constructed directly, as the
// one for the scroll speed is.
UpDown* makeUpDown(QLineEdit* associate, int minimum, int maximum, QWidget* parent,
                   const char* name, const QRect& place) {
    // Every spinner of the window starts at position 1.
    return placed(new UpDown(associate, minimum, maximum, 1, parent), name, place);
}

// A string_view need not end in a zero byte, so its length goes along with the pointer; the cast
// is there because Qt counts sizes in a signed type.
QString fromUtf8View(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

// Places are relative to the parent, so two coordinate systems meet here. The width label at y 24
// in a group at y 4 lies at y 28 of the page; 13 high, it is centred on its field, which is 21
// high from y 24 of the page. Moving the group moves its label but leaves the field behind.
void MainWindow::buildSettingsPage() {
    QWidget* page = settingsTab;
    // The groups come before the fields that share the page as parent: Qt stacks later siblings on
    // top, and a group made afterwards would cover those fields.
    appletGroup = makeGroup(page, "Settings_group", "Applet Settings", {8, 4, 185, 141});
    linkGroup = makeGroup(page, "Link_group", "Link", {200, 4, 257, 81});
    pageGroup = makeGroup(page, "Html_page", "HTML Page", {200, 88, 257, 97});
    scrollingTextGroup = makeGroup(page, "Text_Group", "Applet Scrolling Text", {8, 192, 449, 81});

    // The labels lie in the group box, the fields and spinners on the page over its frame.
    widthLabel = makeLabel(appletGroup, "Label3", "Applet Width", {16, 24, 81, 13});
    widthEdit = makeEdit(page, "A_width_box", "1", {112, 24, 57, 21}, 8);
    // The field must exist before its spinner, which takes it as associate. The spinner's left
    // edge is the field's right edge: 112 + 57 = 169.
    widthSpinner = makeUpDown(widthEdit, 1, 32767, page, "UpDown3", {169, 24, 12, 21});
    heightLabel = makeLabel(appletGroup, "Label4", "Applet Height", {16, 48, 81, 13});
    heightEdit = makeEdit(page, "A_height_box", "1", {112, 48, 57, 21}, 8);
    heightSpinner = makeUpDown(heightEdit, 1, 32767, page, "UpDown4", {169, 48, 12, 21});
    slideCountLabel = makeLabel(appletGroup, "Label5", "Number of Slides", {16, 88, 81, 13});
    slideCountEdit = makeEdit(page, "A_numSlides_box", "1", {112, 88, 57, 21}, 5);
    slideCountSpinner = makeUpDown(slideCountEdit, 1, 999, page, "UpDown5", {169, 88, 12, 21});
    slideRateLabel = makeLabel(appletGroup, "Label2", "Slide Rate", {16, 112, 81, 13});
    slideRateEdit = makeEdit(page, "A_slideRate_box", "1", {112, 112, 57, 21}, 8);
    // The range begins at 0 here, unlike the sizes and the slide count, whose spinners stop at 1;
    // the starting position is still 1.
    slideRateSpinner = makeUpDown(slideRateEdit, 0, 32767, page, "UpDown2", {169, 112, 12, 21});

    // The four applet-settings fields are the only controls of the window with a hint.
    widthEdit->setToolTip("Width of the applet");
    heightEdit->setToolTip("Height of the applet");
    slideCountEdit->setToolTip("Total number of slides");
    slideRateEdit->setToolTip("Number of milliseconds before slides change");

    linkLabel = makeLabel(linkGroup, "Label6",
                          "If the Applet is clicked go to page:", {8, 16, 241, 13}, Align::Centre);
    // From here on the fields are children of their group, so their places count from the group's
    // corner: {8, 40} in a group at {200, 4} is {208, 44} on the page.
    linkEdit = makeEdit(linkGroup, "A_linkTo", "", {8, 40, 241, 21});

    pageTitleLabel =
        makeLabel(pageGroup, "Label10", "Title of page", {16, 16, 217, 13}, Align::Centre);
    pageTitleEdit = makeEdit(pageGroup, "html_title", "Sample ", {8, 32, 241, 21});
    alignmentLabel = makeLabel(pageGroup, "Label11", "Align Applet", {24, 67, 65, 13});
    alignmentBox = placed(new QComboBox(pageGroup), "A_alignment_box", {112, 64, 113, 21});
    alignmentBox->setEditable(false);
    alignmentBox->addItems({"Left", "Right", "Center"});
    // An empty combo box that is not editable selects the first item added to it, so the selection
    // is cleared after the items are in. Until something chooses an item, the current text is
    // empty.
    alignmentBox->setCurrentIndex(-1);

    noTextCheck =
        placed(new QCheckBox("No text", scrollingTextGroup), "No_Text_Check", {16, 24, 73, 17});
    noTextCheck->setChecked(true);
    scrollSpeedLabel =
        makeLabel(scrollingTextGroup, "Label18", "Text Scroll Speed", {120, 24, 84, 13});
    scrollSpeedEdit = makeEdit(scrollingTextGroup, "scroll_speedBox", "0", {224, 20, 57, 21}, 6);
    // Built without makeUpDown because it starts at 0, as its field does, and its range runs below
    // zero.
    scrollSpeedSpinner = placed(new UpDown(scrollSpeedEdit, -999, 999, 0, scrollingTextGroup),
                                "UpDown7", {281, 20, 12, 21});
    fontButton =
        makeExplorerButton(scrollingTextGroup, "ExplorerButton7", "Font", ButtonPicture::Font,
                           Qt::ToolButtonTextBesideIcon, {336, 18, 89, 25});
    messageEdit =
        makeEdit(scrollingTextGroup, "A_text", "place your message here", {16, 48, 425, 21});
    // Only the page is handed over, so this call stays last, after the labels have been made.
    evenLabelFonts(page);
}

// This page can be built later than the rest of the window: other code asks slidePageBuilt() or
// calls ensureSlidePage() before it uses these controls. chainSlidePageFocus() needs the fields,
// swatches and buttons made here, and also fontButton from the settings page.
void MainWindow::buildSlidePage() {
    QWidget* page = slideTab;
    slideShownGroup = makeGroup(page, "GroupBox1", "Slide Displayed", {8, 5, 185, 107});
    parameterGroup = makeGroup(page, "Parameter_Group", "Parameters", {8, 116, 185, 157});
    generalGroup = makeGroup(page, "General_group2", "General", {208, 5, 249, 157});
    colourGroup = makeGroup(page, "color_group", "Background Color", {208, 168, 249, 105});

    slideShownLabel = makeLabel(slideShownGroup, "Label14", "Current Slide Info Displayed",
                                {8, 20, 169, 13}, Align::Centre);
    slideNumberLabel =
        makeLabel(slideShownGroup, "display_num", "1", {8, 36, 169, 13}, Align::Centre);
    // The tooltips of Previous and Next, which name their shortcuts, are set in
    // chainSlidePageFocus(), since addShortcuts() may run before these buttons exist.
    previousButton =
        makeExplorerButton(slideShownGroup, "ExplorerButton1", "Previous", ButtonPicture::Previous,
                           Qt::ToolButtonTextUnderIcon, {39, 57, 50, 40});
    nextButton = makeExplorerButton(slideShownGroup, "ExplorerButton2", "Next", ButtonPicture::Next,
                                    Qt::ToolButtonTextUnderIcon, {95, 57, 50, 40});

    // Row i of the panel: its label, its field and the spinner paired with the field.
    struct ParamRowNames {
        const char* label;
        const char* edit;
        const char* spinner;
    };
    // The object names are listed because they cannot be computed from the row: the first row's
    // spinner is "ud5", the second's "ud1", and the capitals of the labels differ. A row left out
    // would still compile and leave null names.
    constexpr std::array<ParamRowNames, ParamCount> rows = {{
        {"Param_Label1", "S_param1", "ud5"},
        {"Param_label2", "S_param2", "ud1"},
        {"Param_Label3", "S_param3", "ud4"},
        {"Param_Label4", "S_param4", "ud2"},
        {"Param_Label5", "S_param5", "ud3"},
    }};
    // The labels take the captions of the effect catalogue later on; each of them must fit
    // the part of its label that its field does not cover.
    QStringList parameterCaptions;
    // The captions of all effects are gathered before the rows are made, so each label is fitted
    // once for whatever effect is chosen later.
    for (const TEffectInfo& effect : EffectCatalogue())
        for (const std::string_view caption : effect.Labels)
            parameterCaptions << fromUtf8View(caption);
    constexpr int LabelLeft = 8;
    constexpr int FieldLeft = 96;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are 24 apart: the first field is at y 24, the fifth at 24 + 24 * 4 = 120, ending at
        // 141 inside the group's height of 157.
        const int top = 24 + 24 * static_cast<int>(i);
        const ParamRowNames& row = rows[i];
        QLabel* label =
            makeLabel(parameterGroup, row.label, "misc param", {LabelLeft, top + 5, 89, 13});
        // The width passed is 96 - 8 = 88, one less than the label's own 89, whose last pixel
        // column lies under the field.
        fitLabelCaptions(label, parameterCaptions, FieldLeft - LabelLeft);
        // The row starts as unused: label hidden, field and spinner disabled.
        // nameParameterFields() reads the hidden state, and names the first such field "Parameter
        // 1" instead of by its caption.
        label->hide();
        QLineEdit* edit = makeEdit(parameterGroup, row.edit, "1", {FieldLeft, top, 57, 21}, 5);
        edit->setEnabled(false);
        UpDown* spinner =
            makeUpDown(edit, 0, 32767, parameterGroup, row.spinner, {153, top, 12, 21});
        // The spinner is a child of the group and not of the field, so Qt does not pass the
        // field's disabled state on to it.
        spinner->setEnabled(false);
        // The three arrays share the row index: nameControls() makes field i the buddy of label i,
        // and Tab follows the same order.
        paramLabels[i] = label;
        paramEdits[i] = edit;
        paramSpinners[i] = spinner;
    }

    frameDelayLabel = makeLabel(generalGroup, "Label1", "Frame Rate", {40, 24, 81, 13});
    frameDelayEdit = makeEdit(generalGroup, "S_frameRate", "1", {168, 16, 57, 21}, 5);
    frameDelaySpinner =
        makeUpDown(frameDelayEdit, 0, 32767, generalGroup, "UpDown1", {225, 16, 12, 21});
    frameCountLabel = makeLabel(generalGroup, "Label13", "Number of Frames", {40, 48, 97, 13});
    frameCountEdit = makeEdit(generalGroup, "S_numFrames", "1", {168, 40, 57, 21}, 5);
    frameCountSpinner =
        makeUpDown(frameCountEdit, 1, 32767, generalGroup, "UpDown6", {225, 40, 12, 21});
    imageLabel =
        makeLabel(generalGroup, "Label8", "Background Image", {8, 72, 233, 13}, Align::Centre);
    browseButton =
        makeExplorerButton(generalGroup, "ExplorerButton10", "Browse", ButtonPicture::Browse,
                           Qt::ToolButtonTextBesideIcon, {17, 93, 72, 25});
    imageEdit = makeEdit(generalGroup, "S_bkImage", "", {104, 95, 129, 21});
    effectLabel = makeLabel(generalGroup, "Label7", "Effect", {16, 131, 73, 13}, Align::Centre);
    effectBox = placed(new QComboBox(generalGroup), "S_effectType", {104, 128, 129, 21});
    effectBox->setEditable(false);
    for (const std::string_view name : EffectNames()) effectBox->addItem(fromUtf8View(name));
    // Adding the first name has already made it current. Without this reset, choosing index 0
    // later would be no change, and currentIndexChanged would not be emitted.
    effectBox->setCurrentIndex(-1);  // start() chooses the first effect

    // Colour n (from 1) lies in row (n-1)/8, column (n-1)%8; the table names its swatch.
    const auto& colours = SlideColors();
    // Colour 10 has n = 9: column 1, so x = 33 + 24 = 57, and second row, y = 49. Only two rows
    // are provided for: a 17th colour would land on the 9th. The 8 columns are also passed to
    // arrangeSwatchGrid() in chainSlidePageFocus(), and the two must agree.
    for (std::size_t n = 0; n < colours.size(); ++n) {
        const SlideColor& colour = colours[n];
        swatches[n] = makeSwatch(colourGroup, colour.swatch, colour.rgb,
                                 33 + 24 * static_cast<int>(n % 8), n < 8 ? 22 : 49);
    }
    colourLabel = makeLabel(colourGroup, "Label12", "Current Color", {56, 78, 65, 13});
    colourNameEdit = makeEdit(colourGroup, "color_label", "Black", {128, 75, 73, 21});
    // Read-only stops typing but not setText() from code, and the field can still take the focus,
    // so it keeps its place in the Tab order.
    colourNameEdit->setReadOnly(true);
    evenLabelFonts(page);
}

void MainWindow::buildHtmlPage() {
    QWidget* page = htmlTab;
    htmlHintLabel =
        makeLabel(page, "Label9", "Copy the following HTML code and paste it on your page.",
                  {8, 16, 273, 13}, Align::Centre);
    copyButton = makeExplorerButton(page, "ExplorerButton3", "Copy ", ButtonPicture::Copy,
                                    Qt::ToolButtonTextBesideIcon, {288, 8, 81, 25});
    saveButton = makeExplorerButton(page, "ExplorerButton4", "Save", ButtonPicture::Save,
                                    Qt::ToolButtonTextBesideIcon, {376, 8, 81, 25});
    htmlBox = placed(new QPlainTextEdit(page), "html_box", {8, 40, 449, 241});
    // The user can still select and copy the text, and code can still replace it.
    htmlBox->setReadOnly(true);
    // Without wrapping, each line of the snippet stays one line on screen, and long ones are
    // reached by the horizontal bar.
    htmlBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Bars that are always shown keep the visible text area the same size whatever the length of
    // the snippet.
    htmlBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    htmlBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Fixed-width, so that the aligned columns of the snippet line up.
    htmlBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void MainWindow::buildCommandColumn() {
    struct Command {
        // A reference to the window's own pointer member, so assigning through the table fills the
        // member. The table can still be const, since that does not extend to what a reference
        // refers to.
        ExplorerButton*& button;
        const char* name;
        const char* caption;
        ButtonPicture picture;
        int top;
    };
    // The first three buttons are 48 apart, which leaves 7 between buttons 41 high; Reset All
    // stands apart, 71 below the end of Set Directory.
    const std::array<Command, 4> commands = {{
        {makePageButton, "ExplorerButton6", "Make HTML", ButtonPicture::MakeHtml, 16},
        {testAppletButton, "ExplorerButton5", "Test Applet", ButtonPicture::TestApplet, 64},
        {setDirectoryButton, "ExplorerButton9", "Set Directory", ButtonPicture::SetDirectory, 112},
        {resetAllButton, "ExplorerButton8", "Reset All", ButtonPicture::ResetAll, 224},
    }};
    for (const Command& command : commands)
        command.button =
            makeExplorerButton(commandGroup, command.name, command.caption, command.picture,
                               Qt::ToolButtonTextUnderIcon, {8, command.top, 73, 41});
}

// The bar is an ordinary child of the central widget, which must be set by now, and keeps its
// fixed place outside the main window's own layout. Use the member: QMainWindow::statusBar() would
// create a second bar.
void MainWindow::buildStatusBar() {
    QWidget* client = centralWidget();
    statusBar = placed(new QStatusBar(client), "StatusBar1", {0, 330, 602, 19});
    statusBar->setSizeGripEnabled(false);
    const std::array<int, 2> panelWidths = {100, 350};
    std::array<QLabel*, 2> panels{};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // Added below with addWidget(), not addPermanentWidget(), so that a message from
        // showStatusMessage() can take the panels' place for a while.
        auto* panel = new QLabel(statusBar);
        panel->setObjectName(QStringLiteral("StatusBar1_panel%1").arg(i + 1));
        panel->setFixedWidth(panelWidths[i]);
        // No frame of its own: the status bar draws the one frame of each panel.
        statusBar->addWidget(panel);
        panels[i] = panel;
    }
    workingDirCaption = panels[0];
    workingDirPanel = panels[1];
    workingDirCaption->setText(" Working Directory");
    // The panels lie inside the bar's frame and margins.
    constexpr int PanelLineHeight = 13;
    // Both panels get the font that fits the caption into the first panel's 100 pixels, so they
    // look alike; the caption must be set before this. The text of the second panel plays no part
    // in the fit.
    for (QLabel* panel : panels)
        panel->setFont(fontFittingCaptions(panel->font(), {workingDirCaption->text()},
                                           panelWidths[0], PanelLineHeight));
}

// Must run before addShortcuts(), takeRemembered() and nameControls(), which use the actions and
// menus made here without testing for null.
void MainWindow::buildMenu() {
    mainMenu = new QMenuBar(this);
    mainMenu->setObjectName("MainMenu1");
    setMenuBar(mainMenu);

    const auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    // The action is handed back so that a separator can be hidden and shown like an item, as the
    // one after the recent pages is.
    const auto separator = [](QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(name);
        return action;
    };

    fileMenu = mainMenu->addMenu("&File");
    fileMenu->setObjectName("File1");
    // A menu and the action that opens it from the menu bar are two objects, so each gets a name.
    fileMenu->menuAction()->setObjectName("File1_item");
    openAction = item(fileMenu, "Open1", "&Open Page...");
    openAction->setShortcut(QKeySequence::Open);
    addPicturesAction = item(fileMenu, "AddPictures1", "Add &Pictures...");
    saveAction = item(fileMenu, "Save1", "&Save");
    saveAsAction = item(fileMenu, "SaveAs1", "Save &As...");
    fileSeparator = separator(fileMenu, "N2");
    // The entries are made once, at their final place above Exit. showRecentPages() only fills in
    // and shows as many as there are pages, so the size of this array limits how many are listed.
    for (std::size_t i = 0; i < recentPageActions.size(); ++i) {
        // The byte array stays alive through the call that uses its characters. Numbers start at
        // 1: i = 0 gives "Recent1".
        const QByteArray name = "Recent" + QByteArray::number(static_cast<int>(i) + 1);
        recentPageActions[i] = item(fileMenu, name.constData(), QString());
        recentPageActions[i]->setVisible(false);
    }
    recentPagesSeparator = separator(fileMenu, "N3");
    recentPagesSeparator->setVisible(false);
    exitAction = item(fileMenu, "Exit1", "E&xit");

    optionsMenu = mainMenu->addMenu("&Options");
    optionsMenu->setObjectName("Options1");
    optionsMenu->menuAction()->setObjectName("Options1_item");
    playerAction = item(optionsMenu, "Player1", "Play in today's &browsers");
    // An action that is not checkable reports itself unchecked, and playerToggled() would then
    // save false whatever had been chosen.
    playerAction->setCheckable(true);

    helpMenu = mainMenu->addMenu("&Help");
    helpMenu->setObjectName("Help1");
    helpMenu->menuAction()->setObjectName("Help1_item");
    helpAction = item(helpMenu, "Help2", "&Help");
    helpSeparator = separator(helpMenu, "N1");
    aboutAction = item(helpMenu, "About1", "&About");
}

}  // namespace quendrix
