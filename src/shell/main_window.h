// The main window: the three tab pages with the editing controls, the command column, the
// status bar and the menu. The class is one window; its handlers are defined in the files
// of the subsystems that own the behaviour (editor, files, snippet commands).
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <memory>

#include "page/joined_lines.h"
#include "page/page_writer.h"
#include "project/colors.h"
#include "project/project.h"
#include "services/services.h"
#include "shell/built_on_demand.h"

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

// The preview box's lines. Lines are gathered and handed to the widget in one go when the
// writer is done or stops, so the box then holds exactly the lines written.
class HtmlBoxLines : public PreviewLines {
public:
    explicit HtmlBoxLines(QPlainTextEdit* box) : box_(box) {}
    void clear() override;
    void append(std::string_view line) override;
    void appendLines(std::string_view lines, std::size_t count) override;
    // Hands the gathered lines to the widget.
    void flush();
    // Line i (from 1); past the last line an empty text.
    std::string line(int i) const;

private:
    QPlainTextEdit* box_;
    JoinedLines pending_;
    bool cleared_ = false;  // the box's text is replaced at the next flush
};

// The controls of the page "Slide ", built when the page is first shown or a control of it
// first reached (the window starts on "Settings"); see Tmain_window::slidePage.
struct SlidePageControls {
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* Parameter_Group = nullptr;
    QGroupBox* General_group2 = nullptr;
    QGroupBox* color_group = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* display_num = nullptr;
    ExplorerButton* ExplorerButton1 = nullptr;  // "Previous"
    ExplorerButton* ExplorerButton2 = nullptr;  // "Next"
    QLabel* Param_Label1 = nullptr;
    QLabel* Param_label2 = nullptr;
    QLabel* Param_Label3 = nullptr;
    QLabel* Param_Label4 = nullptr;
    QLabel* Param_Label5 = nullptr;
    QLineEdit* S_param1 = nullptr;
    QLineEdit* S_param2 = nullptr;
    QLineEdit* S_param3 = nullptr;
    QLineEdit* S_param4 = nullptr;
    QLineEdit* S_param5 = nullptr;
    UpDown* ud5 = nullptr;  // of S_param1
    UpDown* ud1 = nullptr;  // of S_param2
    UpDown* ud4 = nullptr;  // of S_param3
    UpDown* ud2 = nullptr;  // of S_param4
    UpDown* ud3 = nullptr;  // of S_param5
    QLabel* Label1 = nullptr;
    QLineEdit* S_frameRate = nullptr;
    UpDown* UpDown1 = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* S_numFrames = nullptr;
    UpDown* UpDown6 = nullptr;
    QLabel* Label8 = nullptr;
    ExplorerButton* ExplorerButton10 = nullptr;  // "Browse"
    QLineEdit* S_bkImage = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* S_effectType = nullptr;
    std::array<ColorSwatch*, 16> Images{};  // Image1 to Image16
    QLabel* Label12 = nullptr;
    QLineEdit* color_label = nullptr;

    // The parameter rows as lists, by number (entry 0 is number 1).
    std::array<QLabel*, 5> ParamLabels{};
    std::array<UpDown*, 5> ParamUpDowns{};
    std::array<QLineEdit*, 5> ParamEdits{};
    // The fields that CheckRange holds to their ranges, on this page and on "Settings", by
    // number (entry 0 is number 1).
    std::array<QLineEdit*, 11> RangeEdits{};
};

// The controls of the page "HTML", built when the page is first shown or a control of it
// first reached, the preview box among them; see Tmain_window::htmlPage.
struct HtmlPageControls {
    QLabel* Label9 = nullptr;
    ExplorerButton* ExplorerButton3 = nullptr;  // "Copy "
    ExplorerButton* ExplorerButton4 = nullptr;  // "Save"
    QPlainTextEdit* html_box = nullptr;
};

class Tmain_window : public QMainWindow, private SlidePageControls, private HtmlPageControls {
    Q_OBJECT
public:
    Tmain_window();
    ~Tmain_window() override;

    // The controls of the page "Slide ", built on the first call. What the creation handler
    // gives them (the first effect, the panel of slide 1) is given as they are built.
    const SlidePageControls& slidePage() const;
    bool slidePageBuilt() const { return slidePage_.built(); }
    // The controls of the page "HTML", built on the first call, and the preview's lines
    // in its box.
    const HtmlPageControls& htmlPage() const;
    bool htmlPageBuilt() const { return htmlPage_.built(); }

    // Operations of the editor and the page.
    EditorFields editorFields() const;
    void CollectEditor();
    void MakeHtml();
    void CheckRange(std::uint8_t fieldNumber, std::uint8_t minimum, std::int32_t maximum);
    void ShowSlide(std::int8_t delta, bool collectFirst);
    void RefreshParamPanel();
    // Copies the five parameter fields into the current slide.
    void CollectParams();
    void ResetAll();
    void SaveSnippetAs();
    void SaveSnippet();
    void CopySnippet();
    // The swatch click with its colour table entry.
    void SlideSwatchClick(const SlideColor& entry);

    // Handlers, one per event, named after the control and the event.
    void FormCreate();
    void Timer1Timer();
    void Timer3Timer();
    void ExplorerButton1Click();
    void ExplorerButton2Click();
    void ExplorerButton3Click();
    void ExplorerButton4Click();
    void ExplorerButton5Click();
    void ExplorerButton6Click();
    void ExplorerButton7Click();
    void ExplorerButton8Click();
    void ExplorerButton9Click();
    void ExplorerButton10Click();
    void Save1Click();
    void SaveAs1Click();
    void Exit1Click();
    void Help2Click();
    void About1Click();
    void A_width_boxChange();
    void A_height_boxChange();
    void A_numSlides_boxChange();
    void A_slideRate_boxChange();
    void S_param1Change();
    void S_param2Change();
    void S_param3Change();
    void S_param4Change();
    void S_param5Change();
    void S_frameRateChange();
    void S_numFramesChange();
    void scroll_speedBoxChange();
    void A_alignment_boxChange();
    void No_Text_CheckClick();
    void S_effectTypeChange();
    void S_bkImageKeyUp();
    void Image1Click();
    void Image2Click();
    void Image3Click();
    void Image4Click();
    void Image5Click();
    void Image6Click();
    void Image7Click();
    void Image8Click();
    void Image9Click();
    void Image10Click();
    void Image11Click();
    void Image12Click();
    void Image13Click();
    void Image14Click();
    void Image15Click();
    void Image16Click();

    // Top level.
    QFrame* Bevel1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;  // "Settings"
    QWidget* tabsheet2 = nullptr;  // "Slide "
    QWidget* TabSheet3 = nullptr;  // "HTML"
    QFrame* PageControl2 = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 2> StatusPanels{};  // the status bar's two panels

    // Page "Settings".
    QGroupBox* Settings_group = nullptr;
    QGroupBox* Link_group = nullptr;
    QGroupBox* Html_page = nullptr;
    QGroupBox* Text_Group = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* A_width_box = nullptr;
    UpDown* UpDown3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* A_height_box = nullptr;
    UpDown* UpDown4 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* A_numSlides_box = nullptr;
    UpDown* UpDown5 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* A_slideRate_box = nullptr;
    UpDown* UpDown2 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* A_linkTo = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* html_title = nullptr;
    QLabel* Label11 = nullptr;
    QComboBox* A_alignment_box = nullptr;
    QCheckBox* No_Text_Check = nullptr;
    QLabel* Label18 = nullptr;
    QLineEdit* scroll_speedBox = nullptr;
    UpDown* UpDown7 = nullptr;
    ExplorerButton* ExplorerButton7 = nullptr;  // "Font"
    QLineEdit* A_text = nullptr;

    // Command column.
    ExplorerButton* ExplorerButton6 = nullptr;  // "Make HTML"
    ExplorerButton* ExplorerButton5 = nullptr;  // "Test Applet"
    ExplorerButton* ExplorerButton9 = nullptr;  // "Set Directory"
    ExplorerButton* ExplorerButton8 = nullptr;  // "Reset All"

    // Menu.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* N2 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Options1 = nullptr;
    // Checked: the page also names the player script that today's browsers run.
    QAction* Player1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Help2 = nullptr;
    QAction* N1 = nullptr;
    QAction* About1 = nullptr;

    // Non-visual members.
    FileDialogSettings save_box;
    FileDialogSettings moveimages;
    QTimer* Timer1 = nullptr;
    QTimer* Timer3 = nullptr;

    HtmlBoxLines& preview();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSettingsPage();
    void buildSlidePage();
    void wireSlidePage();
    void buildSlidePageNow();
    // What the creation handler gives the page "Slide ".
    void startSlidePage();
    void buildHtmlPage();
    void buildHtmlPageNow();
    void buildCommandColumn();
    void buildMenu();
    void wireEvents();
    // A handler of the window run on a control's signal, guarded as every handler is.
    void onChange(QLineEdit* edit, void (Tmain_window::*handler)());
    void onClick(ExplorerButton* button, void (Tmain_window::*handler)());
    void onTrigger(QAction* action, void (Tmain_window::*handler)());
    // A page built while it shows: its controls show with it, as they would have.
    static void showBuiltChildren(QWidget* page);

    std::unique_ptr<HtmlBoxLines> preview_;
    // Built from const members too: the controls exist for anyone who reaches them.
    mutable BuiltOnDemand slidePage_;
    mutable BuiltOnDemand htmlPage_;
    bool formCreated_ = false;
    // Reset All's own count change shows the reset values; it collects nothing.
    bool resetting_ = false;
    friend class ResettingScope;
};

}  // namespace quendrix
