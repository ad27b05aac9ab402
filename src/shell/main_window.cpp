// SPDX-License-Identifier: MIT
// The main window: its frame, the pages built on first show or reach, and the wiring of
// every control to what it runs.
#include "shell/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include "files/picture_files.h"
#include "widgets/color_swatch.h"
#include "widgets/control_builders.h"
#include "widgets/explorer_button.h"
#include "widgets/handler_guard.h"
#include "widgets/up_down.h"

namespace quendrix {

namespace {

constexpr int ClientWidth = 602;
constexpr int ClientHeight = 349;
// How long a message of the status bar shows before the working folder comes back.
constexpr int StatusMessageMs = 5000;

template <typename Sender, typename Signal, typename Handler>
void onSignal(Sender* sender, Signal signal, QObject* context, Handler handler) {
    QObject::connect(sender, signal, context, guarded(std::move(handler)));
}

// A page built while it shows: its controls show with it, as they would have.
void showBuiltChildren(QWidget* page) {
    if (!page->isVisible()) return;
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide)) child->show();
}

}  // namespace

MainWindow::MainWindow(ProgramState& state)
    : QMainWindow(nullptr, mainWindowFrame()),
      state_(state),
      fieldsView_(makeFieldsView()),
      editor_(state.project, *fieldsView_) {
    setObjectName("main_window");
    setWindowTitle("Quendrix");

    auto* client = new QWidget(this);
    client->setObjectName("main_window_client");
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    topBevel = placed(new QFrame(client), "Bevel1", {1, 0, 600, 2});
    topBevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    pages = placed(new QTabWidget(client), "PageControl1", {8, 8, 473, 313});
    settingsTab = new QWidget;
    settingsTab->setObjectName("TabSheet1");
    slideTab = new QWidget;
    slideTab->setObjectName("tabsheet2");
    htmlTab = new QWidget;
    htmlTab->setObjectName("TabSheet3");
    pages->addTab(settingsTab, "Settings");
    pages->addTab(slideTab, "Slide ");
    pages->addTab(htmlTab, "HTML");
    pages->setCurrentIndex(0);

    // A tab control without pages: only its frame shows, behind the command column.
    commandFrame = placed(new QFrame(client), "PageControl2", {488, 26, 105, 295});
    commandFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    commandGroup = makeGroup(client, "GroupBox6", "", {496, 36, 89, 277});

    buildSettingsPage();
    // The pages "Slide " and "HTML" wait for their first show or reach.
    slideTab->installEventFilter(this);
    htmlTab->installEventFilter(this);
    buildCommandColumn();
    buildStatusBar();
    buildMenu();

    snippetDialog = {"txt (*.txt)", "txt (*.txt)", "txt"};
    // The picture types first; only a file that is there is taken.
    imageDialog = browseDialogSettings();
    pageDialog = {"Pages (*.htm *.html);;Saved code (*.txt);;All Files (*.*)",
                  "Pages (*.htm *.html)", ""};

    startUpTimer = new QTimer(this);
    startUpTimer->setObjectName("Timer1");
    startUpTimer->setInterval(100);
    testRunTimer = new QTimer(this);
    testRunTimer->setObjectName("Timer3");
    testRunTimer->setInterval(1000);
    messageTimer = new QTimer(this);
    messageTimer->setObjectName("MessageTimer");
    messageTimer->setInterval(StatusMessageMs);
    messageTimer->setSingleShot(true);

    // The fields of the page "Slide " join the chain after the message when built, and the
    // preview box at its end.
    chainFocus({widthEdit, heightEdit, slideCountEdit, slideRateEdit, linkEdit, pageTitleEdit,
                alignmentBox, noTextCheck, scrollSpeedEdit, messageEdit, fontButton});
    chainCommandColumnLast();
    addShortcuts();
    // Picture files dropped on the window become slides.
    setAcceptDrops(true);

    wireSettingsPage();
    wireCommands();
    nameControls();

    // The menu bar lies above the client area, so the frame is that much taller.
    fixAndCentre(this, ClientWidth, ClientHeight + mainMenu->sizeHint().height());

    setEnabled(false);
    startUpTimer->start();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildEveryPage() {
    ensureSlidePage();
    ensureHtmlPage();
}

void MainWindow::ensureSlidePage() {
    slidePage_.build([this] { finishSlidePage(); });
}

void MainWindow::finishSlidePage() {
    buildSlidePage();
    setField(Field::SlideNumber, slideNumberLabel);
    setField(Field::FrameDelay, frameDelayEdit);
    setField(Field::FrameCount, frameCountEdit);
    setField(Field::BackgroundImage, imageEdit);
    setField(Field::Effect, effectBox);
    for (std::size_t i = 0; i < ParamCount; ++i) {
        setField(paramField(i), paramEdits[i]);
        setField(paramCaption(i), paramLabels[i]);
        setField(paramSpinner(i), paramSpinners[i]);
    }
    setField(Field::ColourName, colourNameEdit);
    chainSlidePageFocus();
    chainCommandColumnLast();
    wireSlidePage();
    // Built while the page is showing: its frames show with it, as they would have.
    showBuiltChildren(slideTab);
    // What the creation handler gives the page, given now if it has run.
    if (started_) editor_.startSlidePanel();
    nameControls();
}

void MainWindow::ensureHtmlPage() {
    htmlPage_.build([this] { finishHtmlPage(); });
}

void MainWindow::finishHtmlPage() {
    buildHtmlPage();
    preview_ = std::make_unique<HtmlBoxLines>(htmlBox);
    // After the page "Slide " where it is built, before the command column.
    chainCommandColumnLast();
    onSignal(copyButton, &ExplorerButton::clicked, this, [this] { copySnippet(); });
    // The page's button asks for a name every time, unlike the menu's Save.
    onSignal(saveButton, &ExplorerButton::clicked, this, [this] { saveSnippetAs(); });
    // Built while the page is showing: its controls show with it, as they would have.
    showBuiltChildren(htmlTab);
    nameControls();
}

void MainWindow::setField(Field field, QWidget* control) {
    fields_.at(static_cast<std::size_t>(field)) = control;
}

HtmlBoxLines& MainWindow::preview() {
    ensureHtmlPage();
    return *preview_;
}

void MainWindow::connectEdit(QLineEdit* edit, Field field) {
    // Every text change, typed or set by program, runs the field's rule.
    onSignal(edit, &QLineEdit::textChanged, this, [this, field] { editor_.textChanged(field); });
}

void MainWindow::wireSettingsPage() {
    const std::array<std::pair<QLineEdit*, Field>, 8> edits = {{
        {widthEdit, Field::AppletWidth},
        {heightEdit, Field::AppletHeight},
        {slideCountEdit, Field::SlideCount},
        {slideRateEdit, Field::SlideRate},
        {linkEdit, Field::LinkTarget},
        {pageTitleEdit, Field::PageTitle},
        {scrollSpeedEdit, Field::ScrollSpeed},
        {messageEdit, Field::MessageText},
    }};
    for (const auto& [edit, field] : edits) {
        setField(field, edit);
        connectEdit(edit, field);
    }
    setField(Field::Alignment, alignmentBox);
    setField(Field::NoText, noTextCheck);
    onSignal(alignmentBox, &QComboBox::activated, this, [this] { editor_.alignmentChosen(); });
    onSignal(noTextCheck, &QCheckBox::toggled, this,
             [this] { editor_.checkedChanged(Field::NoText); });
    onSignal(fontButton, &ExplorerButton::clicked, this, [this] { emit fontWindowAsked(); });
}

void MainWindow::wireSlidePage() {
    for (std::size_t i = 0; i < ParamCount; ++i) connectEdit(paramEdits[i], paramField(i));
    connectEdit(frameDelayEdit, Field::FrameDelay);
    connectEdit(frameCountEdit, Field::FrameCount);
    connectEdit(imageEdit, Field::BackgroundImage);
    connectEdit(colourNameEdit, Field::ColourName);
    onSignal(effectBox, &QComboBox::activated, this, [this] { editor_.effectChosen(); });
    imageEdit->installEventFilter(this);
    // A picture file dropped on the field is taken as Browse takes one.
    imageEdit->setAcceptDrops(true);
    for (QLineEdit* edit : {imageEdit, widthEdit, heightEdit})
        connect(edit, &QLineEdit::textChanged, this, [this] { showPictureTip(); });
    showPictureTip();
    // The labels take new captions whenever the shown effect changes, by the user or by a
    // move to another slide; queued, so that the names are read after the panel is refreshed.
    connect(
        effectBox, &QComboBox::currentIndexChanged, this, [this] { nameParameterFields(); },
        Qt::QueuedConnection);
    onSignal(previousButton, &ExplorerButton::clicked, this, [this] { editor_.previousSlide(); });
    onSignal(nextButton, &ExplorerButton::clicked, this, [this] { editor_.nextSlide(); });
    onSignal(browseButton, &ExplorerButton::clicked, this, [this] { chooseBackgroundImage(); });
    const auto& colours = SlideColors();
    for (std::size_t n = 0; n < colours.size(); ++n) {
        const SlideColor& colour = colours[n];
        onSignal(swatches[n], &ColorSwatch::clicked, this,
                 [this, &colour] { editor_.chooseColour(colour); });
    }
}

void MainWindow::wireCommands() {
    onSignal(makePageButton, &ExplorerButton::clicked, this, [this] { makePage(); });
    onSignal(testAppletButton, &ExplorerButton::clicked, this, [this] { testApplet(); });
    onSignal(setDirectoryButton, &ExplorerButton::clicked, this,
             [this] { emit directoryWindowAsked(); });
    onSignal(resetAllButton, &ExplorerButton::clicked, this, [this] { editor_.resetAll(); });

    onSignal(openAction, &QAction::triggered, this, [this] { choosePageToOpen(); });
    onSignal(addPicturesAction, &QAction::triggered, this, [this] { askForPictures(); });
    for (std::size_t i = 0; i < recentPageActions.size(); ++i)
        onSignal(recentPageActions[i], &QAction::triggered, this, [this, i] { openRecentPage(i); });
    onSignal(playerAction, &QAction::toggled, this, [this] { playerToggled(); });
    onSignal(saveAction, &QAction::triggered, this, [this] { saveSnippet(); });
    onSignal(saveAsAction, &QAction::triggered, this, [this] { saveSnippetAs(); });
    onSignal(exitAction, &QAction::triggered, this, [this] { askToEnd(); });
    onSignal(helpAction, &QAction::triggered, this, [this] { openHelp(); });
    onSignal(aboutAction, &QAction::triggered, this, [this] { emit aboutWindowAsked(); });

    onSignal(startUpTimer, &QTimer::timeout, this, [this] { finishStartUp(); });
    onSignal(testRunTimer, &QTimer::timeout, this, [this] { openTestPage(); });
    connect(messageTimer, &QTimer::timeout, statusBar, [this] { statusBar->clearMessage(); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, once the user lets it; the windows live on
    // until the loop ends.
    event->ignore();
    runHandler([this] { askToEnd(); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == slideTab && event->type() == QEvent::Show) ensureSlidePage();
    if (watched == htmlTab && event->type() == QEvent::Show) ensureHtmlPage();
    if (watched == imageEdit && dropOnPictureField(event)) return true;
    if (watched == imageEdit && event->type() == QEvent::KeyRelease) {
        // A held key repeats its press, but it is released once, when let go.
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
            runHandler([this] { onBackgroundImageTyped(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::start() {
    // The slide count and the slides' start values; the effect catalogue is a fixed table.
    editor_.startProject();
    // The first effect and the panel of slide 1: given to the page "Slide " as it is built.
    started_ = true;
    if (slidePageBuilt()) editor_.startSlidePanel();
}

void MainWindow::showWorkingDir() {
    // As well as the toolkit can show a name that is no valid text.
    workingDirPanel->setText(QFile::decodeName(QByteArray::fromStdString(state_.workingDir)));
    // A new working folder shows at once, over a message of the one before.
    messageTimer->stop();
    statusBar->clearMessage();
    const std::string folder = state_.workingDir;
    saveSettings([&folder](SettingsStore& settings) { settings.saveWorkingFolder(folder); });
    // The slide's picture is looked for in the new folder.
    if (slidePageBuilt()) showPictureTip();
}

}  // namespace quendrix
