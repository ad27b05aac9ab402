#include "shell/application.h"

#include <QEvent>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <cassert>
#include <utility>

#include "editor/font_window.h"
#include "files/directory_window.h"
#include "links/link_windows.h"
#include "services/after_start.h"
#include "shell/accessibility.h"
#include "shell/app_icon.h"
#include "shell/handler_guard.h"
#include "shell/main_window.h"
#include "widgets/directory_list_box.h"

namespace quendrix {

namespace {

Application* current = nullptr;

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

template <typename Window>
void destroy(Window*& window) {
    // The variable is cleared first: nothing may reach a window while it is taken down.
    Window* going = std::exchange(window, nullptr);
    delete going;
}

}  // namespace

Application::Application() {
    assert(current == nullptr);
    current = this;
    // The directory list and the drive selector run the user's actions themselves; their
    // errors end in the same box as every handler's.
    DirectoryListBox::setErrorHandler([](const std::exception& error) { showErrorBox(error); });
}

Application::~Application() {
    // The dialogs before the main window that owns most of them; the connection dialog's
    // dial-up component hangs up what it holds as it goes.
    destroy(makeDirectoryWindow);
    destroy(DirectoryWindow);
    destroy(font_window);
    destroy(connection_window);
    destroy(AboutWindow);
    destroy(main_window);
    DirectoryListBox::setErrorHandler({});
    // A start that never painted holds nothing back after it.
    releaseAfterStart();
    if (current == this) current = nullptr;
}

Application& Application::instance() {
    assert(current != nullptr);
    return *current;
}

void Application::createWindows() {
    // Each variable is set before its window's creation handler runs, since the handlers
    // reach the windows through them. The windows that start hidden build their controls
    // when first shown or reached (their ui()), not before the main window shows.
    main_window = new Tmain_window();
    runHandler([this] { main_window->FormCreate(); });
    AboutWindow = new TAboutWindow(main_window);
    connection_window = new Tconnection_window(main_window);
    runHandler([this] { connection_window->FormCreate(); });
    font_window = new Tfont_window();
    DirectoryWindow = new TDirectoryWindow(main_window);
    runHandler([this] { DirectoryWindow->FormCreate(); });
    makeDirectoryWindow = new TmakeDirectoryWindow(main_window);
    applyAccessibleNames(*this);
}

void Application::showMainWindow() {
    // The start is over once the main window has painted: until then the work that can
    // wait (the connection list's process) waits.
    holdAfterStart();
    // The program's icon too: a window system that takes it asks for every size of it at
    // once, and drawing them would hold up the window's first picture.
    runAfterStart(main_window, [] { applyProgramIcon(); });
    main_window->installEventFilter(new StartEndsAtFirstPaint(main_window));
    auto* holdLimit = new QTimer(main_window);
    holdLimit->setSingleShot(true);
    connect(holdLimit, &QTimer::timeout, holdLimit, [] { releaseAfterStart(); });
    holdLimit->start(StartHoldLimitMs);
    main_window->show();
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
    const QList<QWidget*> others = {AboutWindow, connection_window, font_window, DirectoryWindow,
                                    makeDirectoryWindow};
    for (QWidget* window : others) {
        if (window == nullptr || !window->isVisible() || window->isMinimized()) continue;
        if (!minimizedWithMain_.contains(window)) minimizedWithMain_.append(window);
        window->showMinimized();
    }
    main_window->removeEventFilter(this);
    main_window->installEventFilter(this);
    main_window->showMinimized();
    if (onMinimize) onMinimize();
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
    if (watched == main_window && event->type() == QEvent::WindowStateChange &&
        !main_window->isMinimized()) {
        for (const QPointer<QWidget>& window : std::exchange(minimizedWithMain_, {}))
            if (window && window->isVisible() && window->isMinimized()) window->showNormal();
        main_window->removeEventFilter(this);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quendrix
