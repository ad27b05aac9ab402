// SPDX-License-Identifier: MIT
// The six windows built for a test, with its own message boxes (or silent ones) and a
// dial-up component with no entries, and their controls found by object name.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

#include "editor/font_window.h"
#include "files/directory_window.h"
#include "files/make_directory_window.h"
#include "links/about_window.h"
#include "links/connection_window.h"
#include "recording_boxes.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "widgets/color_swatch.h"
#include "widgets/explorer_button.h"
#include "widgets/up_down.h"

namespace quendrix::testing_support {

class NoDialUp : public DialUp {
public:
    void EnumerateEntries() override {}
    void awaitEntries() override {}
    void DialEntry() override {}
    void HangUp() override {}
};

class NoDialUpFactory : public DialUpFactory {
public:
    std::unique_ptr<DialUp> create() override { return std::make_unique<NoDialUp>(); }
};

// Installs the boxes and a dial-up without entries, then builds the windows as at start-up.
inline std::unique_ptr<Application> buildWindows(MessageBoxes& boxes) {
    static NoDialUpFactory dialUp;
    Services installed;
    installed.boxes = &boxes;
    installed.dialUp = &dialUp;
    installServices(installed);
    auto application = std::make_unique<Application>();
    application->createWindows();
    return application;
}

// The windows that start hidden, and the main window's pages "Slide " and "HTML", build their
// controls on first use: for tests that look at every window's controls at once.
inline void buildHiddenControls(Application& application) {
    application.mainWindow().buildEveryPage();
    application.aboutWindow().buildControls();
    application.connectionWindow().buildControls();
    application.fontWindow().buildControls();
    application.directoryWindow().buildControls();
    application.makeDirectoryWindow().buildControls();
}

// The window's own control of this object name (not one of a window kept above it), among
// the controls built so far; null when there is none.
template <typename Control = QWidget>
Control* builtControl(const QWidget& window, const char* name) {
    for (Control* found : window.findChildren<Control*>(QString::fromUtf8(name))) {
        const auto* widget = qobject_cast<const QWidget*>(found);
        // A menu is a window of its own, but belongs to the window of its menu bar.
        while (widget && qobject_cast<const QMenu*>(widget->window()) && widget->parentWidget())
            widget = widget->window()->parentWidget();
        if (!widget || widget->window() == &window) return found;
    }
    return nullptr;
}

// The same, reached as the program reaches it: a window that starts hidden builds its
// controls, and the main window the page "Slide " or "HTML" the control lies on.
template <typename Control = QWidget>
Control* control(const QWidget& reached, const char* name) {
    // Building the controls is what a first reach does; the window stays the same window.
    auto& window = const_cast<QWidget&>(reached);
    if (auto* dialog = qobject_cast<OnDemandWindow*>(&window)) dialog->buildControls();
    if (Control* found = builtControl<Control>(window, name)) return found;
    auto* main = qobject_cast<MainWindow*>(&window);
    if (main == nullptr) return nullptr;
    main->ensureSlidePage();
    if (Control* found = builtControl<Control>(window, name)) return found;
    main->ensureHtmlPage();
    return builtControl<Control>(window, name);
}

// The parameter rows of the page "Slide ", by number (entry 0 is number 1).
inline constexpr std::array<const char*, 5> ParamEditNames = {"S_param1", "S_param2", "S_param3",
                                                              "S_param4", "S_param5"};
inline constexpr std::array<const char*, 5> ParamSpinnerNames = {"ud5", "ud1", "ud4", "ud2", "ud3"};
inline constexpr std::array<const char*, 5> ParamLabelNames = {
    "Param_Label1", "Param_label2", "Param_Label3", "Param_Label4", "Param_Label5"};

// A press on the window's button (a picture button too), as the user's click runs it.
inline void click(const QWidget& window, const char* name) {
    control<QAbstractButton>(window, name)->click();
}

// A timer's tick, as its time being up runs it.
inline void tick(QTimer* timer) {
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

}  // namespace quendrix::testing_support

namespace quendrix {
using testing_support::builtControl;
using testing_support::click;
using testing_support::control;
using testing_support::ParamEditNames;
using testing_support::ParamLabelNames;
using testing_support::ParamSpinnerNames;
using testing_support::tick;
}  // namespace quendrix
