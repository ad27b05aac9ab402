// SPDX-License-Identifier: MIT
// The main window: the three tab pages with the editing controls, the command column, the
// status bar and the menu. The editing rules are the Editor's (edit/editor.h); the window
// gives it its fields, and runs the commands of the page, the files and the snippet.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edit/editor.h"
#include "edit/editor_view.h"
#include "page/recent_pages.h"
#include "page/unsaved_changes.h"
#include "project/program_state.h"
#include "services/services.h"
#include "shell/html_box_lines.h"
#include "widgets/built_on_demand.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QStatusBar;
class QTabWidget;
class QTimer;

namespace quendrix {

class ColorSwatch;
class ExplorerButton;
class UpDown;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(ProgramState& state);
    ~MainWindow() override;

    // The creation handler: the project's start values.
    void start();
    // The pages "Slide " and "HTML" wait for their first show or reach; this builds both
    // now (for whoever looks at every control at once).
    void buildEveryPage();
    // Either page alone, as its first show or reach builds it.
    void ensureSlidePage();
    void ensureHtmlPage();
    bool slidePageBuilt() const { return slidePage_.built(); }
    bool htmlPageBuilt() const { return htmlPage_.built(); }

    // Make HTML: writes the page and shows its code in the preview.
    void makePage();
    // The working folder into the status bar; it is remembered for the next run.
    void showWorkingDir();
    // Open Page: the page or saved snippet at `path` (the system's bytes) read into the
    // editor, all or nothing; its folder becomes the working folder, nothing is copied.
    void openPage(const std::string& path);
    // What was remembered from the last run: the Play option and the recent pages.
    void takeRemembered(const Remembered& remembered);
    // The page named on the command line: opened by the start-up step.
    void openPageAtStart(const std::string& path) { pageAtStart_ = path; }
    QMenuBar* mainMenuBar() const { return mainMenu; }

signals:
    // Exit, or the window closed: the program ends.
    void endRequested();
    // Test Applet: the program goes out of the way of the browser.
    void minimizeRequested();
    // The test page could not be opened: the program comes back to say so.
    void restoreRequested();
    void fontWindowAsked();
    void aboutWindowAsked();
    void directoryWindowAsked();
    // The start-up step: the working folder is chosen first, without Cancel.
    void firstDirectoryChoiceAsked();
    // A page was opened: its folder is the working folder and its font the project's now.
    void pageOpened();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Picture files dropped on the window become slides (main_window_pictures.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Layout (main_window_layout.cpp).
    void buildSettingsPage();
    void buildSlidePage();
    void buildHtmlPage();
    void buildCommandColumn();
    void buildStatusBar();
    void buildMenu();
    // What building a page adds to its layout (main_window.cpp).
    void finishSlidePage();
    void finishHtmlPage();
    HtmlBoxLines& preview();
    // Wiring.
    void wireSettingsPage();
    void wireSlidePage();
    void wireCommands();
    void connectEdit(QLineEdit* edit, Field field);
    // The keyboard (main_window_keys.cpp): the shortcuts, named in the tooltips and menus,
    // and the order of the focus, page by page, the command column last.
    void addShortcuts();
    void chainSlidePageFocus();
    void chainCommandColumnLast();
    // Accessible names, given again as the pages are built (main_window_names.cpp).
    void nameControls();
    void nameParameterFields();

    // Commands (main_window_commands.cpp).
    void finishStartUp();
    void testApplet();
    void openTestPage();
    void openHelp();
    void chooseBackgroundImage();
    // Pictures by the handful (main_window_pictures.cpp): each a slide after the last.
    void addPictures(const std::vector<std::string>& pictures);
    void askForPictures();
    // A picture file dropped on the picture field: the current slide's picture, as Browse.
    bool dropOnPictureField(QEvent* event);
    void usePictureFile(const std::string& path);
    // The picture field's tooltip: the slide's picture, its size and the applet's.
    void showPictureTip();
    // A message in the status bar for a few seconds; the working folder comes back after.
    void showStatusMessage(const QString& text);
    void onBackgroundImageTyped();
    void saveSnippet();
    void saveSnippetAs();
    void copySnippet();
    void writeSnippet(const std::string& fileName);

    // Pages opened, written and remembered (main_window_pages.cpp).
    void choosePageToOpen();
    void openRecentPage(std::size_t index);
    void pageWritten(const std::string& path);
    void addRecentPage(const std::string& path);
    void showRecentPages();
    // Writes to the settings store, when there is one, off the window thread: the settings
    // file may lie on a disk as slow as any other.
    void saveSettings(const std::function<void(SettingsStore&)>& save);
    void playerToggled();
    // Exit and the close box: asks first when the editor holds what no page has received.
    void askToEnd();
    // What a page written now would hold of the editor.
    PageContent pageContentNow();

    // The editor's fields (main_window_fields.cpp): the controls by field, the page "Slide "
    // built first for one of its own.
    class FieldsView;
    std::unique_ptr<EditorView> makeFieldsView();
    void setField(Field field, QWidget* control);
    QWidget* fieldControl(Field field);
    QLineEdit* fieldEdit(Field field);

    ProgramState& state_;
    std::unique_ptr<EditorView> fieldsView_;
    Editor editor_;
    bool started_ = false;
    RecentPages recentPages_;
    std::string pageAtStart_;
    UnsavedChanges unsavedChanges_;
    std::unique_ptr<HtmlBoxLines> preview_;
    BuiltOnDemand slidePage_;
    BuiltOnDemand htmlPage_;
    // The editor's controls by field, those of the page "Slide " once it is built.
    std::array<QWidget*, FieldCount> fields_{};

    // Frame.
    QFrame* topBevel = nullptr;
    QTabWidget* pages = nullptr;
    QWidget* settingsTab = nullptr;
    QWidget* slideTab = nullptr;
    QWidget* htmlTab = nullptr;
    QFrame* commandFrame = nullptr;
    QGroupBox* commandGroup = nullptr;
    QStatusBar* statusBar = nullptr;
    QLabel* workingDirCaption = nullptr;
    QLabel* workingDirPanel = nullptr;

    // Page "Settings".
    QGroupBox* appletGroup = nullptr;
    QGroupBox* linkGroup = nullptr;
    QGroupBox* pageGroup = nullptr;
    QGroupBox* scrollingTextGroup = nullptr;
    QLabel* widthLabel = nullptr;
    QLineEdit* widthEdit = nullptr;
    UpDown* widthSpinner = nullptr;
    QLabel* heightLabel = nullptr;
    QLineEdit* heightEdit = nullptr;
    UpDown* heightSpinner = nullptr;
    QLabel* slideCountLabel = nullptr;
    QLineEdit* slideCountEdit = nullptr;
    UpDown* slideCountSpinner = nullptr;
    QLabel* slideRateLabel = nullptr;
    QLineEdit* slideRateEdit = nullptr;
    UpDown* slideRateSpinner = nullptr;
    QLabel* linkLabel = nullptr;
    QLineEdit* linkEdit = nullptr;
    QLabel* pageTitleLabel = nullptr;
    QLineEdit* pageTitleEdit = nullptr;
    QLabel* alignmentLabel = nullptr;
    QComboBox* alignmentBox = nullptr;
    QCheckBox* noTextCheck = nullptr;
    QLabel* scrollSpeedLabel = nullptr;
    QLineEdit* scrollSpeedEdit = nullptr;
    UpDown* scrollSpeedSpinner = nullptr;
    ExplorerButton* fontButton = nullptr;
    QLineEdit* messageEdit = nullptr;

    // Page "Slide ".
    QGroupBox* slideShownGroup = nullptr;
    QGroupBox* parameterGroup = nullptr;
    QGroupBox* generalGroup = nullptr;
    QGroupBox* colourGroup = nullptr;
    QLabel* slideShownLabel = nullptr;
    QLabel* slideNumberLabel = nullptr;
    ExplorerButton* previousButton = nullptr;
    ExplorerButton* nextButton = nullptr;
    std::array<QLabel*, ParamCount> paramLabels{};
    std::array<QLineEdit*, ParamCount> paramEdits{};
    std::array<UpDown*, ParamCount> paramSpinners{};
    QLabel* frameDelayLabel = nullptr;
    QLineEdit* frameDelayEdit = nullptr;
    UpDown* frameDelaySpinner = nullptr;
    QLabel* frameCountLabel = nullptr;
    QLineEdit* frameCountEdit = nullptr;
    UpDown* frameCountSpinner = nullptr;
    QLabel* imageLabel = nullptr;
    ExplorerButton* browseButton = nullptr;
    QLineEdit* imageEdit = nullptr;
    QLabel* effectLabel = nullptr;
    QComboBox* effectBox = nullptr;
    // In the order of SlideColors().
    std::array<ColorSwatch*, 16> swatches{};
    QLabel* colourLabel = nullptr;
    QLineEdit* colourNameEdit = nullptr;

    // Page "HTML".
    QLabel* htmlHintLabel = nullptr;
    ExplorerButton* copyButton = nullptr;
    ExplorerButton* saveButton = nullptr;
    QPlainTextEdit* htmlBox = nullptr;

    // Command column.
    ExplorerButton* makePageButton = nullptr;
    ExplorerButton* testAppletButton = nullptr;
    ExplorerButton* setDirectoryButton = nullptr;
    ExplorerButton* resetAllButton = nullptr;

    // Menu.
    QMenuBar* mainMenu = nullptr;
    QMenu* fileMenu = nullptr;
    QAction* openAction = nullptr;
    QAction* addPicturesAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* saveAsAction = nullptr;
    QAction* fileSeparator = nullptr;
    // The pages last opened or written, most recent first; hidden while unused.
    std::array<QAction*, RecentPageLimit> recentPageActions{};
    QAction* recentPagesSeparator = nullptr;
    QAction* exitAction = nullptr;
    QMenu* optionsMenu = nullptr;
    // Checked: the page also names the player script that today's browsers run.
    QAction* playerAction = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* helpAction = nullptr;
    QAction* helpSeparator = nullptr;
    QAction* aboutAction = nullptr;

    // Not shown.
    FileDialogSettings snippetDialog;
    FileDialogSettings pageDialog;
    FileDialogSettings imageDialog;
    QTimer* startUpTimer = nullptr;
    QTimer* testRunTimer = nullptr;
    // Ends the status bar's message.
    QTimer* messageTimer = nullptr;
};

}  // namespace quendrix
