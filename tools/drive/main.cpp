// quendrix-drive: runs scenario scripts against the real program.
//   quendrix-drive [--print] [--keep] FILE.scn...
// Each file runs in a process and a scratch folder of its own. Exit 0 when every command
// printed exactly its expected lines, 1 when any differs, 2 when a script cannot be run.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "script.h"
#include "script_run.h"

namespace {

struct Options {
    bool print = false;
    bool keep = false;
    std::vector<std::string> files;
};

QtMessageHandler toolkitHandler = nullptr;

// The offscreen platform remarks on what it cannot do for windows nobody sees; those remarks
// say nothing about the program and would bury what does.
void quietOffscreenRemarks(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support")) ||
        text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (toolkitHandler) toolkitHandler(type, context, text);
}

int usage() {
    std::fputs("usage: quendrix-drive [--print] [--keep] FILE.scn...\n", stderr);
    return quendrix::drive::CannotRun;
}

// Runs each file in a process of its own, one after the other, and gives the worst outcome.
int runEachInItsOwnProcess(const Options& options, char* self) {
    int worst = quendrix::drive::Matches;
    for (const std::string& file : options.files) {
        std::vector<std::string> words{self};
        if (options.print) words.emplace_back("--print");
        if (options.keep) words.emplace_back("--keep");
        words.push_back(file);
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t child = fork();
        if (child < 0) {
            std::perror("quendrix-drive: fork");
            return quendrix::drive::CannotRun;
        }
        if (child == 0) {
            execv("/proc/self/exe", argv.data());
            std::perror("quendrix-drive: exec");
            _exit(quendrix::drive::CannotRun);
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        int outcome = quendrix::drive::Differs;
        if (WIFEXITED(status)) {
            outcome = WEXITSTATUS(status);
        } else {
            std::fprintf(stderr, "%s: the driver ended by signal %d\n", file.c_str(),
                         WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        }
        if (outcome == quendrix::drive::CannotRun || worst == quendrix::drive::CannotRun)
            worst = quendrix::drive::CannotRun;
        else if (outcome != quendrix::drive::Matches)
            worst = quendrix::drive::Differs;
    }
    return worst;
}

int runOne(const Options& options, char* self) {
    using namespace quendrix::drive;
    const std::string& file = options.files.front();
    QFile input(QString::fromStdString(file));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read the script\n", file.c_str());
        return CannotRun;
    }
    Script script;
    try {
        script = parseScript(input.readAll());
    } catch (const ScriptError& error) {
        std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), error.lineNumber(), error.what());
        return CannotRun;
    }

    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/quendrix-drive-XXXXXX"));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "%s: cannot make a scratch folder\n", file.c_str());
        return CannotRun;
    }
    const QByteArray scratchPath = QDir(scratch.path()).canonicalPath().toUtf8();
    if (options.keep) {
        scratch.setAutoRemove(false);
        std::printf("# scratch folder: %s\n", scratchPath.constData());
    }
    // The script's scratch folder is the program's own folder and current folder.
    if (chdir(scratchPath.constData()) != 0) {
        std::perror("quendrix-drive: chdir");
        return CannotRun;
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    toolkitHandler = qInstallMessageHandler(quietOffscreenRemarks);
    int argc = 1;
    char* argv[] = {self, nullptr};
    QApplication application(argc, argv);
    prepareApplication();

    const int outcome = runScript(script, scratchPath, QByteArray::fromStdString(file),
                                  options.print ? Mode::Print : Mode::Compare);
    if (chdir("/") != 0) std::perror("quendrix-drive: chdir");
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--print")
            options.print = true;
        else if (word == "--keep")
            options.keep = true;
        else if (word.starts_with("--"))
            return usage();
        else
            options.files.push_back(word);
    }
    if (options.files.empty()) return usage();
    if (options.files.size() > 1) return runEachInItsOwnProcess(options, argv[0]);
    return runOne(options, argv[0]);
}
