// SPDX-License-Identifier: MIT
// The application object: the program's state, the six windows in their creation order, the
// message loop's end and the minimise of the whole program.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "project/program_state.h"

class QWidget;

namespace quendrix {

class AboutWindow;
class ConnectionWindow;
class DirectoryWindow;
class FontWindow;
class MainWindow;
class MakeDirectoryWindow;

class Application : public QObject {
    Q_OBJECT
public:
    Application();
    ~Application() override;  // destroys the windows (the dial-up component hangs up)

    // Creates the windows in their order: main_window, AboutWindow, connection_window,
    // font_window, DirectoryWindow, makeDirectoryWindow, and runs their creation handlers.
    // No window is shown; the controls of the five that start hidden are built when first
    // shown or reached.
    void createWindows();
    // What the message loop does on entry: shows the main window. The program's icon
    // becomes every window's once the main window has painted.
    void showMainWindow();
    // Posts a terminate request; the loop ends when it takes it.
    void terminate();
    // Minimises the whole program: the main window and every other window that is shown.
    // They come back when the main window does.
    void minimize();
    // Brings the program back from the task bar: the main window and the windows that went
    // down with it.
    void restore();

    // Called when the loop takes the terminate request. The real program quits Qt's
    // loop; the scenario driver records it.
    std::function<void()> onLoopEnd;
    // Called after the program was minimised (the scenario driver records it).
    std::function<void()> onMinimize;
    // Called after the program was brought back (the scenario driver records it).
    std::function<void()> onRestore;

    ProgramState& state() { return state_; }
    // The windows, once created.
    MainWindow& mainWindow() const { return *mainWindow_; }
    AboutWindow& aboutWindow() const { return *aboutWindow_; }
    ConnectionWindow& connectionWindow() const { return *connectionWindow_; }
    FontWindow& fontWindow() const { return *fontWindow_; }
    DirectoryWindow& directoryWindow() const { return *directoryWindow_; }
    MakeDirectoryWindow& makeDirectoryWindow() const { return *makeDirectoryWindow_; }
    // All six in their creation order; empty before createWindows.
    QList<QWidget*> windows() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs when the loop takes the terminate request.
    Q_INVOKABLE void endLoop();
    void connectWindows();
    void destroyWindows();

    ProgramState state_;
    // Destroyed in the reverse order: the dialogs before the main window that owns most of
    // them.
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<AboutWindow> aboutWindow_;
    std::unique_ptr<ConnectionWindow> connectionWindow_;
    std::unique_ptr<FontWindow> fontWindow_;
    std::unique_ptr<DirectoryWindow> directoryWindow_;
    std::unique_ptr<MakeDirectoryWindow> makeDirectoryWindow_;

    // The windows minimised with the main window, put back when it comes back.
    QList<QPointer<QWidget>> minimizedWithMain_;
    bool terminateRequested_ = false;
};

}  // namespace quendrix
