// Starts the real program and a minimal Qt program in turn on the offscreen platform and
// measures, for each, the time from the start of the process until its window is shown and
// the process's peak resident memory.
//   quendrix_startup_bench [RUNS]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double shownMs = 0;
    long peakKb = 0;
    bool ok = false;
};

Run startOnce(const char* program, const char* folder) {
    Run run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    // The program starts in its own folder, as it is meant to.
    const std::string chdirTo = folder;
    char* argv[] = {const_cast<char*>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const std::string cwd = [] {
        char buffer[4096];
        return std::string(getcwd(buffer, sizeof buffer) ? buffer : ".");
    }();
    if (chdir(chdirTo.c_str()) != 0) return run;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    if (chdir(cwd.c_str()) != 0) return run;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }

    std::string seen;
    char buffer[64];
    ssize_t got = 0;
    while (seen.find("shown\n") == std::string::npos &&
           (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        seen.append(buffer, static_cast<std::size_t>(got));
    const auto shown = std::chrono::steady_clock::now();
    close(pipeEnds[0]);

    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.shownMs = std::chrono::duration<double, std::milli>(shown - start).count();
    run.peakKb = usage.ru_maxrss;
    run.ok =
        seen.find("shown\n") != std::string::npos && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char folderTemplate[] = "/tmp/quendrix-startup-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (folder == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }

    struct Subject {
        const char* name;
        const char* program;
        std::vector<double> shown;
        std::vector<long> peak;
    };
    Subject subjects[] = {{"quendrix", QUENDRIX_PROBE, {}, {}},
                          {"minimal Qt", MINIMAL_PROBE, {}, {}}};
    // One run of each first, unmeasured, so that both find the libraries in the cache.
    for (Subject& subject : subjects) startOnce(subject.program, folder);
    for (int i = 0; i < runs; ++i) {
        for (Subject& subject : subjects) {
            const Run run = startOnce(subject.program, folder);
            if (!run.ok) {
                std::fprintf(stderr, "%s did not show its window\n", subject.name);
                return 1;
            }
            subject.shown.push_back(run.shownMs);
            subject.peak.push_back(run.peakKb);
        }
    }
    rmdir(folder);

    for (const Subject& subject : subjects)
        std::printf("%-10s  shown after %7.1f ms (median of %d)   peak memory %7ld KiB\n",
                    subject.name, median(subject.shown), runs, median(subject.peak));
    const double timeRatio = median(subjects[0].shown) / median(subjects[1].shown);
    const double memoryRatio = static_cast<double>(median(subjects[0].peak)) /
                               static_cast<double>(median(subjects[1].peak));
    std::printf("ratio: start-up time %.2f, peak memory %.2f (goal: at most 1.3 each)\n", timeRatio,
                memoryRatio);
    return 0;
}
