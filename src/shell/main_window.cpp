// The main window: its frame, the wiring of every event to its handler, the handlers of the
// shell, and the preview box's lines.
#include "shell/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>

#include "editor/font_window.h"
#include "files/directory_window.h"
#include "files/working_dir_required.h"
#include "links/link_windows.h"
#include "platform/player_copy.h"
#include "shell/accessibility.h"
#include "shell/application.h"
#include "shell/control_builders.h"
#include "shell/handler_guard.h"
#include "widgets/caption_fit.h"
#include "widgets/color_swatch.h"
#include "widgets/explorer_button.h"
#include "widgets/up_down.h"

namespace quendrix {

namespace {

constexpr int ClientWidth = 602;
constexpr int ClientHeight = 349;

std::string utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

}  // namespace

// The preview's lines.

void HtmlBoxLines::clear() {
    pending_.clear();
    cleared_ = true;
}

void HtmlBoxLines::append(std::string_view line) {
    // Gathered as the writer gives them and converted once, at the flush.
    pending_.append(line);
}

void HtmlBoxLines::appendLines(std::string_view lines, std::size_t count) {
    pending_.appendLines(lines, count);
}

void HtmlBoxLines::flush() {
    const std::string_view text = pending_.text();
    if (cleared_) {
        // One replacement of the whole text: far cheaper than a line at a time.
        box_->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    } else if (pending_.lineCount() > 0) {
        box_->appendPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    pending_.clear();
    cleared_ = false;
}

std::string HtmlBoxLines::line(int i) const {
    const QTextDocument* document = box_->document();
    if (i < 1 || document->isEmpty()) return {};
    const QTextBlock block = document->findBlockByNumber(i - 1);
    return block.isValid() ? utf8(block.text()) : std::string();
}

// The window.

Tmain_window::Tmain_window() : QMainWindow(nullptr, mainWindowFrame()) {
    setObjectName("main_window");
    setWindowTitle("Quendrix");

    auto* client = new QWidget(this);
    client->setObjectName("main_window_client");
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    Bevel1 = placed(new QFrame(client), "Bevel1", {1, 0, 600, 2});
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    PageControl1 = placed(new QTabWidget(client), "PageControl1", {8, 8, 473, 313});
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    tabsheet2 = new QWidget;
    tabsheet2->setObjectName("tabsheet2");
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName("TabSheet3");
    PageControl1->addTab(TabSheet1, "Settings");
    PageControl1->addTab(tabsheet2, "Slide ");
    PageControl1->addTab(TabSheet3, "HTML");
    PageControl1->setCurrentIndex(0);

    // A tab control without pages: only its frame shows, behind the command column.
    PageControl2 = placed(new QFrame(client), "PageControl2", {488, 26, 105, 295});
    PageControl2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    GroupBox6 = makeGroup(client, "GroupBox6", "", {496, 36, 89, 277});

    buildSettingsPage();
    // The pages "Slide " and "HTML" wait for their first show or reach: see slidePage
    // and htmlPage.
    tabsheet2->installEventFilter(this);
    TabSheet3->installEventFilter(this);
    buildCommandColumn();

    StatusBar1 = placed(new QStatusBar(client), "StatusBar1", {0, 330, 602, 19});
    StatusBar1->setSizeGripEnabled(false);
    const std::array<int, 2> panelWidths = {100, 350};
    for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusBar1_panel%1").arg(i + 1));
        panel->setFixedWidth(panelWidths[i]);
        // No frame of its own: the status bar draws the one frame of each panel.
        StatusBar1->addWidget(panel);
        StatusPanels[i] = panel;
    }
    StatusPanels[0]->setText(" Working Directory");
    // The panels lie inside the bar's frame and margins.
    constexpr int PanelLineHeight = 13;
    for (QLabel* panel : StatusPanels)
        panel->setFont(fontFittingCaptions(panel->font(), {StatusPanels[0]->text()}, panelWidths[0],
                                           PanelLineHeight));

    buildMenu();

    save_box = {"txt (*.txt)", "txt (*.txt)", "txt"};
    moveimages = {"All Files (*.*);;JPEG (*.jpg);;GIF (*.gif)", "All Files (*.*)", "gif"};

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(100);
    Timer3 = new QTimer(this);
    Timer3->setObjectName("Timer3");
    Timer3->setInterval(1000);

    // The fields of the page "Slide " join the chain after A_text when built, and html_box
    // at its end.
    chainFocus({A_width_box, A_height_box, A_numSlides_box, A_slideRate_box, A_linkTo, html_title,
                A_alignment_box, No_Text_Check, scroll_speedBox, A_text});

    wireEvents();

    // The menu bar lies above the client area, so the frame is that much taller.
    fixAndCentre(this, ClientWidth, ClientHeight + MainMenu1->sizeHint().height());

    setEnabled(false);
    Timer1->start();
}

Tmain_window::~Tmain_window() = default;

const SlidePageControls& Tmain_window::slidePage() const {
    auto* self = const_cast<Tmain_window*>(this);
    slidePage_.build([self] { self->buildSlidePageNow(); });
    return *this;
}

void Tmain_window::buildSlidePageNow() {
    buildSlidePage();
    ParamLabels = {Param_Label1, Param_label2, Param_Label3, Param_Label4, Param_Label5};
    ParamUpDowns = {ud5, ud1, ud4, ud2, ud3};
    ParamEdits = {S_param1, S_param2, S_param3, S_param4, S_param5};
    RangeEdits = {A_width_box, A_height_box, A_numSlides_box, A_slideRate_box, S_param1,   S_param2,
                  S_param3,    S_param4,     S_param5,        S_frameRate,     S_numFrames};
    chainFocus({A_text, S_frameRate, S_numFrames, S_bkImage, S_effectType, S_param1, S_param2,
                S_param3, S_param4, S_param5, color_label});
    if (htmlPageBuilt()) chainFocus({color_label, html_box});
    wireSlidePage();
    // Built while the page is showing: its frames show with it, as they would have.
    showBuiltChildren(tabsheet2);
    // What the creation handler gives the page, given now if it has run.
    if (formCreated_) startSlidePage();
    applyAccessibleNames(*this);
}

const HtmlPageControls& Tmain_window::htmlPage() const {
    auto* self = const_cast<Tmain_window*>(this);
    htmlPage_.build([self] { self->buildHtmlPageNow(); });
    return *this;
}

HtmlBoxLines& Tmain_window::preview() {
    htmlPage();
    return *preview_;
}

void Tmain_window::buildHtmlPageNow() {
    buildHtmlPage();
    preview_ = std::make_unique<HtmlBoxLines>(html_box);
    // The box ends the chain: after the fields of the page "Slide " where they are built.
    chainFocus({slidePageBuilt() ? color_label : A_text, html_box});
    onClick(ExplorerButton3, &Tmain_window::ExplorerButton3Click);
    onClick(ExplorerButton4, &Tmain_window::ExplorerButton4Click);
    // Built while the page is showing: its controls show with it, as they would have.
    showBuiltChildren(TabSheet3);
    applyAccessibleNames(*this);
}

void Tmain_window::showBuiltChildren(QWidget* page) {
    if (!page->isVisible()) return;
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide)) child->show();
}

void Tmain_window::onChange(QLineEdit* edit, void (Tmain_window::*handler)()) {
    connect(edit, &QLineEdit::textChanged, this, guarded([this, handler] { (this->*handler)(); }));
}

void Tmain_window::onClick(ExplorerButton* button, void (Tmain_window::*handler)()) {
    connect(button, &ExplorerButton::clicked, this,
            guarded([this, handler] { (this->*handler)(); }));
}

void Tmain_window::onTrigger(QAction* action, void (Tmain_window::*handler)()) {
    connect(action, &QAction::triggered, this, guarded([this, handler] { (this->*handler)(); }));
}

void Tmain_window::startSlidePage() {
    S_effectType->setCurrentIndex(0);
    RefreshParamPanel();
}

void Tmain_window::wireEvents() {
    onChange(A_width_box, &Tmain_window::A_width_boxChange);
    onChange(A_height_box, &Tmain_window::A_height_boxChange);
    onChange(A_numSlides_box, &Tmain_window::A_numSlides_boxChange);
    onChange(A_slideRate_box, &Tmain_window::A_slideRate_boxChange);
    onChange(scroll_speedBox, &Tmain_window::scroll_speedBoxChange);

    connect(A_alignment_box, &QComboBox::activated, this,
            guarded([this] { A_alignment_boxChange(); }));
    connect(No_Text_Check, &QCheckBox::toggled, this, guarded([this] { No_Text_CheckClick(); }));

    onClick(ExplorerButton5, &Tmain_window::ExplorerButton5Click);
    onClick(ExplorerButton6, &Tmain_window::ExplorerButton6Click);
    onClick(ExplorerButton7, &Tmain_window::ExplorerButton7Click);
    onClick(ExplorerButton8, &Tmain_window::ExplorerButton8Click);
    onClick(ExplorerButton9, &Tmain_window::ExplorerButton9Click);

    onTrigger(Save1, &Tmain_window::Save1Click);
    onTrigger(SaveAs1, &Tmain_window::SaveAs1Click);
    onTrigger(Exit1, &Tmain_window::Exit1Click);
    onTrigger(Help2, &Tmain_window::Help2Click);
    onTrigger(About1, &Tmain_window::About1Click);

    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1Timer(); }));
    connect(Timer3, &QTimer::timeout, this, guarded([this] { Timer3Timer(); }));
}

void Tmain_window::wireSlidePage() {
    onChange(S_param1, &Tmain_window::S_param1Change);
    onChange(S_param2, &Tmain_window::S_param2Change);
    onChange(S_param3, &Tmain_window::S_param3Change);
    onChange(S_param4, &Tmain_window::S_param4Change);
    onChange(S_param5, &Tmain_window::S_param5Change);
    onChange(S_frameRate, &Tmain_window::S_frameRateChange);
    onChange(S_numFrames, &Tmain_window::S_numFramesChange);

    connect(S_effectType, &QComboBox::activated, this, guarded([this] { S_effectTypeChange(); }));
    S_bkImage->installEventFilter(this);

    onClick(ExplorerButton1, &Tmain_window::ExplorerButton1Click);
    onClick(ExplorerButton2, &Tmain_window::ExplorerButton2Click);
    onClick(ExplorerButton10, &Tmain_window::ExplorerButton10Click);

    using Handler = void (Tmain_window::*)();
    const std::array<Handler, 16> swatchHandlers = {
        &Tmain_window::Image1Click,  &Tmain_window::Image2Click,  &Tmain_window::Image3Click,
        &Tmain_window::Image4Click,  &Tmain_window::Image5Click,  &Tmain_window::Image6Click,
        &Tmain_window::Image7Click,  &Tmain_window::Image8Click,  &Tmain_window::Image9Click,
        &Tmain_window::Image10Click, &Tmain_window::Image11Click, &Tmain_window::Image12Click,
        &Tmain_window::Image13Click, &Tmain_window::Image14Click, &Tmain_window::Image15Click,
        &Tmain_window::Image16Click,
    };
    for (std::size_t i = 0; i < Images.size(); ++i) {
        const Handler handler = swatchHandlers[i];
        connect(Images[i], &ColorSwatch::clicked, this,
                guarded([this, handler] { (this->*handler)(); }));
    }
}

void Tmain_window::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program; the windows live on until the loop ends.
    event->ignore();
    app().terminate();
}

bool Tmain_window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabsheet2 && event->type() == QEvent::Show) slidePage();
    if (watched == TabSheet3 && event->type() == QEvent::Show) htmlPage();
    if (watched == S_bkImage && event->type() == QEvent::KeyRelease) {
        // A held key repeats its press, but it is released once, when let go.
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
            runHandler([this] { S_bkImageKeyUp(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

// The shell's handlers.

void Tmain_window::FormCreate() {
    // The slide count and the slides' start values; the effect catalogue is a fixed table.
    initialiseProject(app().project);
    // The first effect and the panel of slide 1: given to the page "Slide " as it is built.
    formCreated_ = true;
    if (slidePage_.built()) startSlidePage();
}

void Tmain_window::Timer1Timer() {
    Application& a = app();
    a.DirectoryWindow->show();
    a.DirectoryWindow->ui().Button1->hide();
    A_linkTo->setEnabled(true);
    setTextFromCode(A_linkTo, QString());
    setEnabled(true);
    Timer1->stop();
}

void Tmain_window::Exit1Click() {
    app().terminate();
}

void Tmain_window::ExplorerButton7Click() {
    app().font_window->show();
    app().font_window->raise();
}

void Tmain_window::About1Click() {
    app().AboutWindow->show();
    app().AboutWindow->raise();
}

void Tmain_window::ExplorerButton6Click() {
    MakeHtml();
}

void Tmain_window::MakeHtml() {
    // Before the preview is cleared: a refused command changes nothing.
    requireWorkingDir();
    // Whatever the writer gave the preview reaches the box, also when it stops with an error.
    struct FlushAtEnd {
        HtmlBoxLines& lines;
        ~FlushAtEnd() { lines.flush(); }
    } flushAtEnd{preview()};

    Application& a = app();
    PageWriterContext context{
        a.project,
        [this] { CollectEditor(); },
        [&a] { return a.WorkingDir; },
        [this] { return A_alignment_box->currentIndex(); },
        a.TestRunPending,
        [this] {
            if (!Timer3->isActive()) Timer3->start();
        },
    };
    context.playerScript = Player1->isChecked();
    quendrix::MakeHtml(preview(), context);
    // The page names the player only while asked to, and then finds it beside itself.
    if (context.playerScript) copyPlayer(a.ProgramDir, a.WorkingDir);
}

void Tmain_window::CollectEditor() {
    quendrix::CollectEditor(app().project, editorFields());
}

EditorFields Tmain_window::editorFields() const {
    EditorFields fields;
    fields.A_width_box = utf8(A_width_box->text());
    fields.A_height_box = utf8(A_height_box->text());
    fields.A_numSlides_box = utf8(A_numSlides_box->text());
    fields.A_slideRate_box = utf8(A_slideRate_box->text());
    fields.A_linkTo = utf8(A_linkTo->text());
    fields.html_title = utf8(html_title->text());
    fields.No_Text_Check = No_Text_Check->isChecked();
    fields.A_text = utf8(A_text->text());
    fields.scroll_speedBox = utf8(scroll_speedBox->text());
    slidePage();
    fields.S_effectType = S_effectType->currentIndex();
    const std::array<QLineEdit*, 5> params = {S_param1, S_param2, S_param3, S_param4, S_param5};
    for (std::size_t i = 0; i < params.size(); ++i) fields.S_param[i] = utf8(params[i]->text());
    return fields;
}

}  // namespace quendrix
