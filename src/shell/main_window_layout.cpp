// The main window's controls at their fixed places: the three tab pages, the command
// column and the menu.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "project/effects.h"
#include "shell/control_builders.h"
#include "shell/main_window.h"
#include "widgets/caption_fit.h"
#include "widgets/color_swatch.h"
#include "widgets/up_down.h"

namespace quendrix {

namespace {

UpDown* makeUpDown(QLineEdit* associate, int minimum, int maximum, QWidget* parent,
                   const char* name, const QRect& place) {
    // Every spinner of the window starts at position 1.
    return placed(new UpDown(associate, minimum, maximum, 1, parent), name, place);
}

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

void Tmain_window::buildSettingsPage() {
    QWidget* page = TabSheet1;
    Settings_group = makeGroup(page, "Settings_group", "Applet Settings", {8, 4, 185, 141});
    Link_group = makeGroup(page, "Link_group", "Link", {200, 4, 257, 81});
    Html_page = makeGroup(page, "Html_page", "HTML Page", {200, 88, 257, 97});
    Text_Group = makeGroup(page, "Text_Group", "Applet Scrolling Text", {8, 192, 449, 81});

    // The labels lie in the group box, the fields and spinners on the page over its frame.
    Label3 = makeLabel(Settings_group, "Label3", "Applet Width", {16, 24, 81, 13});
    A_width_box = makeEdit(page, "A_width_box", "1", {112, 24, 57, 21}, 8);
    UpDown3 = makeUpDown(A_width_box, 1, 32767, page, "UpDown3", {169, 24, 12, 21});
    Label4 = makeLabel(Settings_group, "Label4", "Applet Height", {16, 48, 81, 13});
    A_height_box = makeEdit(page, "A_height_box", "1", {112, 48, 57, 21}, 8);
    UpDown4 = makeUpDown(A_height_box, 1, 32767, page, "UpDown4", {169, 48, 12, 21});
    Label5 = makeLabel(Settings_group, "Label5", "Number of Slides", {16, 88, 81, 13});
    A_numSlides_box = makeEdit(page, "A_numSlides_box", "1", {112, 88, 57, 21}, 5);
    UpDown5 = makeUpDown(A_numSlides_box, 1, 999, page, "UpDown5", {169, 88, 12, 21});
    Label2 = makeLabel(Settings_group, "Label2", "Slide Rate", {16, 112, 81, 13});
    A_slideRate_box = makeEdit(page, "A_slideRate_box", "1", {112, 112, 57, 21}, 8);
    UpDown2 = makeUpDown(A_slideRate_box, 0, 32767, page, "UpDown2", {169, 112, 12, 21});

    // The four applet-settings fields are the only controls of the window with a hint.
    A_width_box->setToolTip("Width of the applet");
    A_height_box->setToolTip("Height of the applet");
    A_numSlides_box->setToolTip("Total number of slides");
    A_slideRate_box->setToolTip("Number of milliseconds before slides change");

    Label6 = makeLabel(Link_group, "Label6",
                       "If the Applet is clicked go to page:", {8, 16, 241, 13}, Align::Centre);
    A_linkTo = makeEdit(Link_group, "A_linkTo", "", {8, 40, 241, 21});

    Label10 = makeLabel(Html_page, "Label10", "Title of page", {16, 16, 217, 13}, Align::Centre);
    html_title = makeEdit(Html_page, "html_title", "Sample ", {8, 32, 241, 21});
    Label11 = makeLabel(Html_page, "Label11", "Align Applet", {24, 67, 65, 13});
    A_alignment_box = placed(new QComboBox(Html_page), "A_alignment_box", {112, 64, 113, 21});
    A_alignment_box->setEditable(false);
    A_alignment_box->addItems({"Left", "Right", "Center"});
    A_alignment_box->setCurrentIndex(-1);

    No_Text_Check = placed(new QCheckBox("No text", Text_Group), "No_Text_Check", {16, 24, 73, 17});
    No_Text_Check->setChecked(true);
    Label18 = makeLabel(Text_Group, "Label18", "Text Scroll Speed", {120, 24, 84, 13});
    scroll_speedBox = makeEdit(Text_Group, "scroll_speedBox", "0", {224, 20, 57, 21}, 6);
    UpDown7 =
        placed(new UpDown(scroll_speedBox, -999, 999, 0, Text_Group), "UpDown7", {281, 20, 12, 21});
    ExplorerButton7 = makeExplorerButton(Text_Group, "ExplorerButton7", "Font", ButtonPicture::Font,
                                         Qt::ToolButtonTextBesideIcon, {336, 18, 89, 25});
    A_text = makeEdit(Text_Group, "A_text", "place your message here", {16, 48, 425, 21});
    evenLabelFonts(page);
}

void Tmain_window::buildSlidePage() {
    QWidget* page = tabsheet2;
    GroupBox1 = makeGroup(page, "GroupBox1", "Slide Displayed", {8, 5, 185, 107});
    Parameter_Group = makeGroup(page, "Parameter_Group", "Parameters", {8, 116, 185, 157});
    General_group2 = makeGroup(page, "General_group2", "General", {208, 5, 249, 157});
    color_group = makeGroup(page, "color_group", "Background Color", {208, 168, 249, 105});

    Label14 = makeLabel(GroupBox1, "Label14", "Current Slide Info Displayed", {8, 20, 169, 13},
                        Align::Centre);
    display_num = makeLabel(GroupBox1, "display_num", "1", {8, 36, 169, 13}, Align::Centre);
    ExplorerButton1 =
        makeExplorerButton(GroupBox1, "ExplorerButton1", "Previous", ButtonPicture::Previous,
                           Qt::ToolButtonTextUnderIcon, {39, 57, 50, 40});
    ExplorerButton2 = makeExplorerButton(GroupBox1, "ExplorerButton2", "Next", ButtonPicture::Next,
                                         Qt::ToolButtonTextUnderIcon, {95, 57, 50, 40});

    // Row i of the panel: its label, its field and the spinner paired with the field.
    struct ParamRow {
        QLabel*& label;
        const char* labelName;
        QLineEdit*& edit;
        const char* editName;
        UpDown*& spinner;
        const char* spinnerName;
    };
    const std::array<ParamRow, 5> rows = {{
        {Param_Label1, "Param_Label1", S_param1, "S_param1", ud5, "ud5"},
        {Param_label2, "Param_label2", S_param2, "S_param2", ud1, "ud1"},
        {Param_Label3, "Param_Label3", S_param3, "S_param3", ud4, "ud4"},
        {Param_Label4, "Param_Label4", S_param4, "S_param4", ud2, "ud2"},
        {Param_Label5, "Param_Label5", S_param5, "S_param5", ud3, "ud3"},
    }};
    // The labels take the captions of the effect catalogue later on; each of them must fit
    // the part of its label that its field does not cover.
    QStringList parameterCaptions;
    for (const TEffectInfo& effect : EffectCatalogue())
        for (const std::string_view caption : effect.Labels) parameterCaptions << text(caption);
    constexpr int LabelLeft = 8;
    constexpr int FieldLeft = 96;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int top = 24 + 24 * static_cast<int>(i);
        const ParamRow& row = rows[i];
        row.label =
            makeLabel(Parameter_Group, row.labelName, "misc param", {LabelLeft, top + 5, 89, 13});
        fitLabelCaptions(row.label, parameterCaptions, FieldLeft - LabelLeft);
        row.label->hide();
        row.edit = makeEdit(Parameter_Group, row.editName, "1", {FieldLeft, top, 57, 21}, 5);
        row.edit->setEnabled(false);
        row.spinner =
            makeUpDown(row.edit, 0, 32767, Parameter_Group, row.spinnerName, {153, top, 12, 21});
        row.spinner->setEnabled(false);
    }

    Label1 = makeLabel(General_group2, "Label1", "Frame Rate", {40, 24, 81, 13});
    S_frameRate = makeEdit(General_group2, "S_frameRate", "1", {168, 16, 57, 21}, 5);
    UpDown1 = makeUpDown(S_frameRate, 0, 32767, General_group2, "UpDown1", {225, 16, 12, 21});
    Label13 = makeLabel(General_group2, "Label13", "Number of Frames", {40, 48, 97, 13});
    S_numFrames = makeEdit(General_group2, "S_numFrames", "1", {168, 40, 57, 21}, 5);
    UpDown6 = makeUpDown(S_numFrames, 1, 32767, General_group2, "UpDown6", {225, 40, 12, 21});
    Label8 =
        makeLabel(General_group2, "Label8", "Background Image", {8, 72, 233, 13}, Align::Centre);
    ExplorerButton10 =
        makeExplorerButton(General_group2, "ExplorerButton10", "Browse", ButtonPicture::Browse,
                           Qt::ToolButtonTextBesideIcon, {17, 93, 72, 25});
    S_bkImage = makeEdit(General_group2, "S_bkImage", "", {104, 95, 129, 21});
    Label7 = makeLabel(General_group2, "Label7", "Effect", {16, 131, 73, 13}, Align::Centre);
    S_effectType = placed(new QComboBox(General_group2), "S_effectType", {104, 128, 129, 21});
    S_effectType->setEditable(false);
    for (const std::string_view name : EffectNames()) S_effectType->addItem(text(name));
    S_effectType->setCurrentIndex(-1);  // FormCreate chooses the first effect

    // Colour n (from 1) lies in row (n-1)/8, column (n-1)%8; the table names its swatch.
    const auto& colors = SlideColors();
    for (std::size_t n = 0; n < colors.size(); ++n) {
        const SlideColor& entry = colors[n];
        const int column = static_cast<int>(n % 8);
        const int row = static_cast<int>(n / 8);
        const int left = 33 + 24 * column;
        const int top = row == 0 ? 22 : 49;
        auto* swatch =
            new ColorSwatch(QColor(entry.rgb.red, entry.rgb.green, entry.rgb.blue), color_group);
        const QByteArray name(entry.swatch.data(), static_cast<qsizetype>(entry.swatch.size()));
        // The 17x18 square lies one pixel inside its 20x20 frame.
        placed(swatch, name.constData(), {left - 1, top - 1, 20, 20});
        const int number = name.mid(5).toInt();  // "Image7" -> 7
        Images.at(static_cast<std::size_t>(number - 1)) = swatch;
    }
    Label12 = makeLabel(color_group, "Label12", "Current Color", {56, 78, 65, 13});
    color_label = makeEdit(color_group, "color_label", "Black", {128, 75, 73, 21});
    color_label->setReadOnly(true);
    evenLabelFonts(page);
}

void Tmain_window::buildHtmlPage() {
    QWidget* page = TabSheet3;
    Label9 = makeLabel(page, "Label9", "Copy the following HTML code and paste it on your page.",
                       {8, 16, 273, 13}, Align::Centre);
    ExplorerButton3 = makeExplorerButton(page, "ExplorerButton3", "Copy ", ButtonPicture::Copy,
                                         Qt::ToolButtonTextBesideIcon, {288, 8, 81, 25});
    ExplorerButton4 = makeExplorerButton(page, "ExplorerButton4", "Save", ButtonPicture::Save,
                                         Qt::ToolButtonTextBesideIcon, {376, 8, 81, 25});
    html_box = placed(new QPlainTextEdit(page), "html_box", {8, 40, 449, 241});
    html_box->setReadOnly(true);
    html_box->setLineWrapMode(QPlainTextEdit::NoWrap);
    html_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    html_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Fixed-width, so that the aligned columns of the snippet line up.
    html_box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void Tmain_window::buildCommandColumn() {
    struct Command {
        ExplorerButton*& button;
        const char* name;
        const char* caption;
        ButtonPicture picture;
        int top;
    };
    const std::array<Command, 4> commands = {{
        {ExplorerButton6, "ExplorerButton6", "Make HTML", ButtonPicture::MakeHtml, 16},
        {ExplorerButton5, "ExplorerButton5", "Test Applet", ButtonPicture::TestApplet, 64},
        {ExplorerButton9, "ExplorerButton9", "Set Directory", ButtonPicture::SetDirectory, 112},
        {ExplorerButton8, "ExplorerButton8", "Reset All", ButtonPicture::ResetAll, 224},
    }};
    for (const Command& command : commands)
        command.button =
            makeExplorerButton(GroupBox6, command.name, command.caption, command.picture,
                               Qt::ToolButtonTextUnderIcon, {8, command.top, 73, 41});
}

void Tmain_window::buildMenu() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    setMenuBar(MainMenu1);

    const auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    const auto separator = [](QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(name);
        return action;
    };

    File1 = MainMenu1->addMenu("&File");
    File1->setObjectName("File1");
    File1->menuAction()->setObjectName("File1_item");
    Save1 = item(File1, "Save1", "&Save");
    SaveAs1 = item(File1, "SaveAs1", "Save As...");
    N2 = separator(File1, "N2");
    Exit1 = item(File1, "Exit1", "E&xit");

    Options1 = MainMenu1->addMenu("&Options");
    Options1->setObjectName("Options1");
    Options1->menuAction()->setObjectName("Options1_item");
    Player1 = item(Options1, "Player1", "Play in today's &browsers");
    Player1->setCheckable(true);

    Help1 = MainMenu1->addMenu("Help");
    Help1->setObjectName("Help1");
    Help1->menuAction()->setObjectName("Help1_item");
    Help2 = item(Help1, "Help2", "Help");
    N1 = separator(Help1, "N1");
    About1 = item(Help1, "About1", "About");
}

}  // namespace quendrix
