// The application object: the title, the six windows in their creation order, the
// process-wide state, the message loop's end and the minimise of the whole program.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

#include "project/project.h"

class QWidget;

namespace quendrix {

class Tmain_window;
class TAboutWindow;
class Tconnection_window;
class Tfont_window;
class TDirectoryWindow;
class TmakeDirectoryWindow;

class Application : public QObject {
    Q_OBJECT
public:
    static constexpr const char* Title = "Quendrix ";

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

    // Called when the loop takes the terminate request. The real program quits Qt's
    // loop; the scenario driver records it.
    std::function<void()> onLoopEnd;
    // Called after the program was minimised (the scenario driver records it).
    std::function<void()> onMinimize;

    // The process-wide state, by the names the program uses.
    Project project;
    std::string WorkingDir;
    std::string PreviousWorkingDir;
    std::string ProgramDir;
    bool TestRunPending = false;
    std::string SnippetFileName;
    std::string LinkTarget;

    // The windows, each one instance reached through its variable.
    Tmain_window* main_window = nullptr;
    TAboutWindow* AboutWindow = nullptr;
    Tconnection_window* connection_window = nullptr;
    Tfont_window* font_window = nullptr;
    TDirectoryWindow* DirectoryWindow = nullptr;
    TmakeDirectoryWindow* makeDirectoryWindow = nullptr;

    static Application& instance();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The windows minimised with the main window, put back when it comes back.
    QList<QPointer<QWidget>> minimizedWithMain_;
    // Runs when the loop takes the terminate request.
    Q_INVOKABLE void endLoop();

    bool terminateRequested_ = false;
};

inline Application& app() {
    return Application::instance();
}

}  // namespace quendrix
