// SPDX-License-Identifier: MIT
#include "startup_runs.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

// Measures whole processes from the outside. run() calls startOnce() for the subject and its
// yardsticks round after round, then turns the collected runs into ratios and medians on standard
// output. startOnce() spawns a probe with a pipe as its standard output, stops the clock when the
// line "shown" arrives, and reaps the child for its exit status and peak memory. A failed run ends
// the comparison before a ratio is printed. Pinning has to come before the runs, because a child
// inherits the CPU mask when it is spawned.
extern char** environ;

namespace startup {

namespace {

constexpr int ShowTimeoutMs = 30000;

// The probe's environment: the bench's own, with the platform and the PATH replaced.
std::vector<std::string> environmentFor(const Subject& subject, const std::string& platform) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // The inherited entry is dropped and a new one added below, so that the name does not
        // stand twice in the block.
        if (text.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
        if (!subject.path.empty() && text.rfind("PATH=", 0) == 0) continue;
        entries.push_back(text);
    }
    entries.push_back("QT_QPA_PLATFORM=" + platform);
    if (!subject.path.empty()) entries.push_back("PATH=" + subject.path);
    return entries;
}

// Sorts its own copy, so the caller's order stays. Needs at least one value. For 2, 4, 7, 9 it
// takes indices 1 and 2 and gives 5.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

Workspace::Workspace() {
    // An array and not a pointer to a literal, because mkdtemp() writes the chosen name over the
    // X's.
    char folderTemplate[] = "/tmp/quendrix-startup-XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr) {
        std::perror("mkdtemp");
        return;
    }
    const std::string root = folderTemplate;
    std::error_code error;
    for (const char* sub : {"/program", "/slow-nmcli", "/empty"})
        std::filesystem::create_directory(root + sub, error);
    // Answers the connection list as nmcli does, two seconds late.
    const std::string nmcli = root + "/slow-nmcli/nmcli";
    // sleep has its full path, so the script finds it even when PATH holds nothing but this
    // folder. The temporary stream closes at the end of the statement, before the chmod.
    std::ofstream(nmcli) << "#!/bin/sh\n/bin/sleep 2\nprintf 'Office\\nHome line\\n'\n";
    if (error || chmod(nmcli.c_str(), 0755) != 0) {
        std::fprintf(stderr, "cannot prepare %s\n", root.c_str());
        std::filesystem::remove_all(root, error);
        return;
    }
    // Set last, so that ready() stays false after an earlier return.
    root_ = root;
}

Workspace::~Workspace() {
    std::error_code error;
    if (!root_.empty()) std::filesystem::remove_all(root_, error);
}

int pinToOneCpu() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
    int cpu = -1;
    if (const char* chosen = std::getenv("QUENDRIX_BENCH_CPU")) {
        cpu = std::atoi(chosen);
    } else {
        // Each allowed CPU overwrites the one before: with 0, 2 and 5 allowed, 5 remains.
        for (int i = 0; i < CPU_SETSIZE; ++i)
            if (CPU_ISSET(i, &allowed)) cpu = i;
    }
    if (cpu < 0) return -1;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0 ? cpu : -1;
}

std::optional<Run> startOnce(const Subject& subject, const std::string& platform,
                             const std::string& folder) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy is made before the closes, while the write end is still open in the child.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Every probe starts in the program's own folder, as the program is meant to.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    std::vector<std::string> environment = environmentFor(subject, platform);
    std::vector<char*> envp;
    // The pointers lead into the strings of environment, which must stay unchanged until the
    // spawn.
    envp.reserve(environment.size() + 1);
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = subject.program;
    char* argv[] = {program.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    // PATH is not searched here, and the folder change comes before the program is opened, so a
    // relative program path would count from folder.
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or read() would not report the end of the stream when
    // a probe exits without its line, and the loop would sit out the whole timeout.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return std::nullopt;
    }

    std::string seen;
    bool shown = false;
    auto shownAt = start;
    while (!shown) {
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
        // poll() gets what is left of one limit for the whole wait: after 12000 ms, 18000.
        pollfd watch{pipeEnds[0], POLLIN, 0};
        if (waited >= ShowTimeoutMs ||
            poll(&watch, 1, static_cast<int>(ShowTimeoutMs - waited)) <= 0)
            break;
        char buffer[64];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        // The line may arrive in pieces, so the search covers everything received so far.
        seen.append(buffer, static_cast<std::size_t>(got));
        if (seen.find("shown\n") != std::string::npos) {
            shown = true;
            shownAt = std::chrono::steady_clock::now();
        }
    }
    close(pipeEnds[0]);
    // Without the kill, wait4() could block for good on a probe that hangs.
    if (!shown) kill(child, SIGKILL);

    int status = 0;
    rusage usage{};
    // Also gives the resource use of this one child; ru_maxrss is in KiB on Linux.
    wait4(child, &status, 0, &usage);
    if (!shown || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return Run{std::chrono::duration<double, std::milli>(shownAt - start).count(), usage.ru_maxrss};
}

std::string spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    char text[128];
    std::snprintf(text, sizeof text, "min %.3f median %.3f max %.3f", values.front(),
                  median(values), values.back());
    return text;
}

bool run(const Comparison& comparison, const std::string& folder) {
    // Index 0 is the subject and i + 1 is yardstick i; runs keeps the same numbering.
    std::vector<const Subject*> subjects{&comparison.subject};
    for (const Yardstick& yardstick : comparison.yardsticks) subjects.push_back(&yardstick.subject);
    const auto failed = [&comparison](const Subject& subject) {
        std::fprintf(stderr, "%s: %s did not show its window\n", comparison.platform.c_str(),
                     subject.name.c_str());
        return false;
    };
    // One run of each first, unmeasured, so that all find the libraries in the cache.
    for (const Subject* subject : subjects)
        if (!startOnce(*subject, comparison.platform, folder)) return failed(*subject);
    std::vector<std::vector<Run>> runs(subjects.size());
    for (int round = 0; round < comparison.pairs; ++round) {
        // The order turns from one round to the next, so that none always goes first.
        for (std::size_t k = 0; k < subjects.size(); ++k) {
            // With three subjects, round 0 runs 0, 1, 2 and round 1 runs 1, 2, 0.
            const std::size_t i = (k + static_cast<std::size_t>(round)) % subjects.size();
            const std::optional<Run> once = startOnce(*subjects[i], comparison.platform, folder);
            if (!once) return failed(*subjects[i]);
            runs[i].push_back(*once);
        }
    }

    // Divides within a round, so a slow spell of the machine tends to touch both figures: 120 ms
    // against 80 ms gives 1.5. The median of these ratios can differ from the ratio of the two
    // medians printed beside it.
    auto ratios = [&runs](std::size_t against, auto figure) {
        std::vector<double> values;
        for (std::size_t round = 0; round < runs[0].size(); ++round)
            values.push_back(figure(runs[0][round]) / figure(runs[against][round]));
        return values;
    };
    auto medianOf = [&runs](std::size_t i, auto figure) {
        std::vector<double> values;
        for (const Run& one : runs[i]) values.push_back(figure(one));
        return median(values);
    };
    auto shownMs = [](const Run& one) { return one.shownMs; };
    auto peakKb = [](const Run& one) { return static_cast<double>(one.peakKb); };

    auto line = [&](const std::string& key, std::size_t against, auto figure, const char* unit) {
        std::printf("bench %s ratio %s %s: median %.1f %s against %s: %.1f %s, %d pairs\n",
                    key.c_str(), spread(ratios(against, figure)).c_str(),
                    comparison.subject.name.c_str(), medianOf(0, figure), unit,
                    subjects[against]->name.c_str(), medianOf(against, figure), unit,
                    comparison.pairs);
    };
    for (std::size_t i = 0; i < comparison.yardsticks.size(); ++i) {
        const Yardstick& yardstick = comparison.yardsticks[i];
        line(yardstick.key, i + 1, shownMs, "ms");
        if (!yardstick.memoryKey.empty()) line(yardstick.memoryKey, i + 1, peakKb, "KiB");
    }
    std::fflush(stdout);
    return true;
}

}  // namespace startup
