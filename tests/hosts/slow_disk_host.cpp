// SPDX-License-Identifier: MIT
// The program with one long command, watched: "deploy" takes the current folder as the working
// folder, gives 254 slides the pictures img001.gif … img254.gif that lie there, and then
// chooses its subfolder "stick", which copies them all; "page" takes the current folder and
// presses Make HTML; "browse" takes the subfolder "stick" and presses Browse, the file dialog
// answering with the picture "big.jpg" of the current folder; "add" takes "stick" and runs
// File > Add Pictures, the dialog answering with add01.jpg … add20.jpg of the current folder. While
// the command runs, a timer of the window thread notes how long the loop went without turning, and
// what the progress window says. Then it prints
//   took N ms / longest gap N ms / progress TEXT (each text once, in order)
// and ends. The test runs it under strace with a system call slowed down.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/directory_window.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/program.h"

namespace {

// Runs beside the command: every tick measures the loop's last gap and reads the progress
// window.
class Watch : public QObject {
public:
    Watch() {
        QObject::connect(&tick_, &QTimer::timeout, this, [this] { look(); });
        clock_.start();
        tick_.start(10);
    }

    void report(qint64 tookMs) {
        look();
        std::printf("took %lld ms\nlongest gap %lld ms\n", static_cast<long long>(tookMs),
                    static_cast<long long>(longestGap_));
        for (const QString& text : said_) std::printf("progress %s\n", qPrintable(text));
        std::fflush(stdout);
    }

private:
    void look() {
        const qint64 now = clock_.elapsed();
        longestGap_ = std::max(longestGap_, now - last_);
        last_ = now;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() != QStringLiteral("progress_window") || !widget->isVisible())
                continue;
            const auto* text = widget->findChild<QLabel*>(QStringLiteral("progress_text"));
            if (text != nullptr && (said_.isEmpty() || said_.last() != text->text()))
                said_.append(text->text());
        }
    }

    QTimer tick_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longestGap_ = 0;
    QStringList said_;
};

// The file dialog of Browse: the picture chosen at once.
class ChosenPicture : public quendrix::FileDialogs {
public:
    ChosenPicture(std::string path, std::vector<std::string> several)
        : path_(std::move(path)), several_(std::move(several)) {}
    std::optional<std::string> openFile(QWidget*, const quendrix::FileDialogSettings&) override {
        return path_;
    }
    std::optional<std::string> saveFile(QWidget*, const quendrix::FileDialogSettings&) override {
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> openFiles(
        QWidget*, const quendrix::FileDialogSettings&) override {
        return several_;
    }

private:
    std::string path_;
    std::vector<std::string> several_;
};

QAbstractButton* button(QWidget& window, const char* name) {
    return window.findChild<QAbstractButton*>(QLatin1String(name));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool deploy = mode == "deploy";
    return quendrix::runProgram(argc, argv, [deploy, mode](quendrix::Application& application) {
        QTimer::singleShot(300, &application, [&application, deploy, mode] {
            quendrix::ProgramState& state = application.state();
            const std::string here = state.programDir;
            const bool intoStick = mode == "browse" || mode == "add";
            application.directoryWindow().useFolder(intoStick ? here + "/stick" : here);
            std::vector<std::string> several;
            for (int k = 1; k <= 20; ++k) {
                char name[16];
                std::snprintf(name, sizeof name, "/add%02d.jpg", k);
                several.push_back(here + name);
            }
            static ChosenPicture chosen(here + "/big.jpg", several);
            if (intoStick) {
                quendrix::Services services = quendrix::services();
                services.dialogs = &chosen;
                quendrix::installServices(services);
                // The page "Slide ", where Browse lies, shown as the user would.
                application.mainWindow()
                    .findChild<QTabWidget*>(QStringLiteral("PageControl1"))
                    ->setCurrentIndex(1);
            }
            if (deploy) {
                state.project.Settings.SlideCount = "254";
                for (int k = 1; k <= 254; ++k) {
                    char name[16];
                    std::snprintf(name, sizeof name, "img%03d.gif", k);
                    state.project.SlideTable[k].BkImage = name;
                }
            }
            Watch watch;
            QElapsedTimer took;
            took.start();
            if (deploy) {
                application.directoryWindow().useFolder(here + "/stick");
            } else if (mode == "add") {
                application.mainWindow()
                    .findChild<QAction*>(QStringLiteral("AddPictures1"))
                    ->trigger();
            } else {
                button(application.mainWindow(),
                       mode == "browse" ? "ExplorerButton10" : "ExplorerButton6")
                    ->click();
            }
            watch.report(took.elapsed());
            QApplication::exit(0);
        });
    });
}
