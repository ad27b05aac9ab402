// SPDX-License-Identifier: MIT
// quendrix-drive: runs scenario scripts against the real program.
//   quendrix-drive [--print] [--keep] FILE.scn...
//   quendrix-drive --help
// Each file runs in a process and a scratch folder of its own. Exit 0 when every command
// printed exactly its expected lines, 1 when any differs, 2 when a script cannot be run.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "help_text.h"
#include "script.h"
#include "script_run.h"

namespace {

using quendrix::drive::CannotRun;
using quendrix::drive::Differs;
using quendrix::drive::Matches;

// How the driver hands one file to the process that runs it.
constexpr const char* ScratchOption = "--in-scratch-folder";
constexpr const char* ProgressOption = "--progress-fd";

struct Options {
    bool print = false;
    bool keep = false;
    std::vector<std::string> files;
    std::string scratchFolder;  // set in the process that runs one file
    int progressFd = -1;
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
    std::fputs(
        "usage: quendrix-drive [--print] [--keep] FILE.scn...\n"
        "       quendrix-drive --help   (the options and every command)\n",
        stderr);
    return CannotRun;
}

int help() {
    const QByteArray text = quendrix::drive::helpText();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    return Matches;
}

// The line of the last command that the process of a file began, from its progress reports.
int lastCommandLine(int progress) {
    std::string reports;
    char buffer[256];
    while (true) {
        const ssize_t got = ::read(progress, buffer, sizeof buffer);
        if (got > 0) {
            reports.append(buffer, static_cast<size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    if (reports.size() > 1) reports.pop_back();  // the last report's line end
    const auto start = reports.find_last_of('\n');
    return std::atoi(reports.c_str() + (start == std::string::npos ? 0 : start + 1));
}

struct ScratchRemoval {
    explicit ScratchRemoval(std::string path) : folder(std::move(path)) {}
    std::string folder;
    ScratchRemoval(const ScratchRemoval&) = delete;
    ScratchRemoval& operator=(const ScratchRemoval&) = delete;
    ~ScratchRemoval() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

// Runs one file in a process of its own, in a scratch folder that this process makes and,
// unless it is to be kept, removes, also when the run crashed.
int runInOwnProcess(const Options& options, const std::string& file, char* self) {
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/quendrix-drive-XXXXXX"));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "%s: cannot make a scratch folder\n", file.c_str());
        return CannotRun;
    }
    std::string folder = QDir(scratch.path()).canonicalPath().toStdString();
    if (options.keep) {
        scratch.setAutoRemove(false);
        std::printf("# scratch folder: %s\n", folder.c_str());
    }
    // A script may make names that are no valid text, which the toolkit cannot name to the
    // system; the scratch folder goes by its bytes first.
    const ScratchRemoval removal(options.keep ? std::string() : folder);
    int progress[2];
    if (::pipe(progress) != 0) {
        std::perror("quendrix-drive: pipe");
        return CannotRun;
    }
    std::string progressFd = std::to_string(progress[1]);
    std::vector<std::string> words{self};
    if (options.print) words.emplace_back("--print");
    words.insert(words.end(), {ScratchOption, folder, ProgressOption, progressFd, file});
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("quendrix-drive: fork");
        return CannotRun;
    }
    if (child == 0) {
        ::close(progress[0]);
        execv("/proc/self/exe", argv.data());
        std::perror("quendrix-drive: exec");
        _exit(CannotRun);
    }
    ::close(progress[1]);
    const int line = lastCommandLine(progress[0]);
    ::close(progress[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    std::printf("%s:%d: the run ended by signal %d (%s) in this command\n", file.c_str(), line,
                signal, strsignal(signal));
    std::fflush(stdout);
    return Differs;
}

int runEach(const Options& options, char* self) {
    int worst = Matches;
    for (const std::string& file : options.files) {
        const int outcome = runInOwnProcess(options, file, self);
        if (outcome == CannotRun || worst == CannotRun)
            worst = CannotRun;
        else if (outcome != Matches)
            worst = Differs;
    }
    return worst;
}

// The process of one file: the current folder is its scratch folder.
int runFile(const Options& options, char* self) {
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
    if (chdir(options.scratchFolder.c_str()) != 0) {
        std::perror("quendrix-drive: chdir");
        return CannotRun;
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    toolkitHandler = qInstallMessageHandler(quietOffscreenRemarks);
    int argc = 1;
    char* argv[] = {self, nullptr};
    // The program's settings are the run's own (ScriptedServices); anything else the
    // toolkit keeps goes to Qt's test folders, never to the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    prepareApplication();

    return runScript(script, QByteArray::fromStdString(options.scratchFolder),
                     QByteArray::fromStdString(file), options.print ? Mode::Print : Mode::Compare,
                     options.progressFd);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            return help();
        } else if (word == "--print") {
            options.print = true;
        } else if (word == "--keep") {
            options.keep = true;
        } else if (word == ScratchOption && i + 1 < argc) {
            options.scratchFolder = argv[++i];
        } else if (word == ProgressOption && i + 1 < argc) {
            options.progressFd = std::atoi(argv[++i]);
        } else if (word.starts_with("--")) {
            return usage();
        } else {
            options.files.push_back(word);
        }
    }
    if (options.files.empty()) return usage();
    if (!options.scratchFolder.empty() && options.files.size() == 1)
        return runFile(options, argv[0]);
    return runEach(options, argv[0]);
}
