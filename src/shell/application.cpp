// SPDX-License-Identifier: MIT
#include "shell/application.h"

#include <QEvent>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "editor/font_window.h"
#include "files/directory_window.h"
#include "files/make_directory_window.h"
#include "links/about_window.h"
#include "links/connection_window.h"
#include "services/after_start.h"
#include "shell/app_icon.h"
#include "shell/look_style.h"
#include "shell/main_window.h"
#include "widgets/directory_list_box.h"
#include "widgets/handler_guard.h"

namespace quendrix {

namespace {

// Ends the start once the watched window has painted: what waited for it runs from the loop.
class StartEndsAtFirstPaint : public QObject {
public:
    explicit StartEndsAtFirstPaint(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            releaseAfterStart();
        }
        return QObject::eventFilter(watched, event);
    }
};

// A window that never paints (minimised from the start, say) holds nothing back for long.
constexpr int StartHoldLimitMs = 2000;

void showRaised(QWidget* window) {
    window->show();
    window->raise();
}

}  // namespace

Application::Application() {
    // The directory list and the drive selector run the user's actions themselves; their
    // errors end in the same box as every handler's.
    DirectoryListBox::setErrorHandler([](const std::exception& error) { showErrorBox(error); });
}

Application::~Application() {
    destroyWindows();
    DirectoryListBox::setErrorHandler({});
    // A start that never painted holds nothing back after it.
    releaseAfterStart();
}

void Application::destroyWindows() {
    // The dialogs before the main window that owns most of them; the connection dialog's
    // dial-up component hangs up what it holds as it goes. Each pointer is cleared before
    // its window goes: nothing may reach a window while it is taken down.
    makeDirectoryWindow_.reset();
    directoryWindow_.reset();
    fontWindow_.reset();
    connectionWindow_.reset();
    aboutWindow_.reset();
    mainWindow_.reset();
}

QList<QWidget*> Application::windows() const {
    QList<QWidget*> all;
    for (QWidget* window : std::initializer_list<QWidget*>{
             mainWindow_.get(), aboutWindow_.get(), connectionWindow_.get(), fontWindow_.get(),
             directoryWindow_.get(), makeDirectoryWindow_.get()})
        if (window != nullptr) all.append(window);
    return all;
}

void Application::createWindows() {
    // The windows that start hidden build their controls when first shown or reached, not
    // before the main window shows.
    mainWindow_ = std::make_unique<MainWindow>(state_);
    MainWindow* main = mainWindow_.get();
    runHandler([main] { main->start(); });
    aboutWindow_ = std::make_unique<AboutWindow>(state_, main);
    connectionWindow_ =
        std::make_unique<ConnectionWindow>(state_, main, createStyleLikeApplication);
    runHandler([this] { connectionWindow_->start(); });
    fontWindow_ = std::make_unique<FontWindow>(state_.project);
    directoryWindow_ = std::make_unique<DirectoryWindow>(state_, main);
    runHandler([this] { directoryWindow_->start(); });
    makeDirectoryWindow_ = std::make_unique<MakeDirectoryWindow>(*directoryWindow_, main);
    connectWindows();
    // What the last run remembered, where there is a place for it.
    if (SettingsStore* settings = services().settings) {
        const Remembered remembered = settings->load();
        main->takeRemembered(remembered);
        directoryWindow_->openFirst(remembered.workingFolder);
    }
}

void Application::connectWindows() {
    MainWindow* main = mainWindow_.get();
    connect(main, &MainWindow::endRequested, this, [this] { terminate(); });
    connect(main, &MainWindow::minimizeRequested, this, [this] { minimize(); });
    connect(main, &MainWindow::restoreRequested, this, [this] { restore(); });
    connect(main, &MainWindow::fontWindowAsked, fontWindow_.get(),
            [this] { showRaised(fontWindow_.get()); });
    connect(main, &MainWindow::aboutWindowAsked, aboutWindow_.get(),
            [this] { showRaised(aboutWindow_.get()); });
    connect(main, &MainWindow::directoryWindowAsked, directoryWindow_.get(), [this] {
        showRaised(directoryWindow_.get());
        // Also when it was open already: Set Directory leads to the folders.
        directoryWindow_->focusOpeningControl();
    });
    connect(main, &MainWindow::firstDirectoryChoiceAsked, directoryWindow_.get(),
            [this] { directoryWindow_->showForFirstChoice(); });
    connect(directoryWindow_.get(), &DirectoryWindow::workingDirChanged, main,
            [main] { main->showWorkingDir(); });
    connect(main, &MainWindow::pageOpened, directoryWindow_.get(),
            [this] { directoryWindow_->tookFolderOfOpenedPage(); });
    connect(main, &MainWindow::pageOpened, fontWindow_.get(),
            [this] { fontWindow_->showProjectFont(); });
    connect(directoryWindow_.get(), &DirectoryWindow::makeFolderAsked, makeDirectoryWindow_.get(),
            [this] { showRaised(makeDirectoryWindow_.get()); });
    connect(aboutWindow_.get(), &AboutWindow::connectionAsked, connectionWindow_.get(), [this] {
        showRaised(connectionWindow_.get());
        connectionWindow_->activateWindow();
    });
}

void Application::showMainWindow() {
    MainWindow* main = mainWindow_.get();
    // The start is over once the main window has painted: until then the work that can
    // wait (the connection list's process) waits.
    holdAfterStart();
    // The program's icon too: a window system that takes it asks for every size of it at
    // once, and drawing them would hold up the window's first picture.
    runAfterStart(main, [] { applyProgramIcon(); });
    main->installEventFilter(new StartEndsAtFirstPaint(main));
    auto* holdLimit = new QTimer(main);
    holdLimit->setSingleShot(true);
    connect(holdLimit, &QTimer::timeout, holdLimit, [] { releaseAfterStart(); });
    holdLimit->start(StartHoldLimitMs);
    main->show();
}

void Application::terminate() {
    // Only the first request ends the loop; later ones find it ending already.
    if (terminateRequested_) return;
    terminateRequested_ = true;
    QMetaObject::invokeMethod(this, "endLoop", Qt::QueuedConnection);
}

void Application::endLoop() {
    if (onLoopEnd) onLoopEnd();
}

void Application::minimize() {
    // Not every desktop takes a main window's dialogs down with it, and the font dialog
    // belongs to no window: each shown window is minimised itself.
    const QList<QWidget*> others = windows().mid(1);
    for (QWidget* window : others) {
        if (!window->isVisible() || window->isMinimized()) continue;
        if (!minimizedWithMain_.contains(window)) minimizedWithMain_.append(window);
        window->showMinimized();
    }
    MainWindow* main = mainWindow_.get();
    main->removeEventFilter(this);
    main->installEventFilter(this);
    main->showMinimized();
    if (onMinimize) onMinimize();
}

void Application::restore() {
    MainWindow* main = mainWindow_.get();
    if (!main->isMinimized()) return;
    // The windows that went down with it come back with it (eventFilter).
    main->showNormal();
    main->raise();
    main->activateWindow();
    if (onRestore) onRestore();
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
    MainWindow* main = mainWindow_.get();
    if (main != nullptr && watched == main && event->type() == QEvent::WindowStateChange &&
        !main->isMinimized()) {
        for (const QPointer<QWidget>& window : std::exchange(minimizedWithMain_, {}))
            if (window && window->isVisible() && window->isMinimized()) window->showNormal();
        main->removeEventFilter(this);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quendrix
