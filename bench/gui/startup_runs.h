// SPDX-License-Identifier: MIT
// Whole-process start-up runs for the start-up benches: one run starts a probe, waits for
// its "shown" line (its window's first frame is on the screen) and its exit, and keeps the time
// until shown and the peak resident memory.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace startup {

struct Subject {
    std::string name;
    std::string program;
    // The PATH it starts with; empty: the bench's own.
    std::string path;
};

struct Run {
    double shownMs = 0;
    long peakKb = 0;
};

// One yardstick of a comparison and the keys its figures are printed under.
struct Yardstick {
    Subject subject;
    std::string key;        // the ratio of the start-up times
    std::string memoryKey;  // also the ratio of the peak memories, when not empty
};

// The subject and its yardsticks run in rounds, one run of each, the order turned from one
// round to the next; every figure is the subject's over a yardstick's of the same round.
struct Comparison {
    std::string platform;  // QT_QPA_PLATFORM of all
    Subject subject;
    std::vector<Yardstick> yardsticks;
    int pairs = 40;
};

// The folders of the runs: the program's own folder (empty, as a fresh one is), a folder
// holding an nmcli that answers after 2 s, and an empty folder. Removed at the end.
class Workspace {
public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    bool ready() const { return !root_.empty(); }
    std::string programFolder() const { return root_ + "/program"; }
    std::string slowNmcliFolder() const { return root_ + "/slow-nmcli"; }
    std::string emptyFolder() const { return root_ + "/empty"; }

private:
    std::string root_;
};

// Pins this process, and so every probe it starts, to one CPU (QUENDRIX_BENCH_CPU, else the
// last one it may use). Returns the CPU, or -1 when pinning is not possible.
int pinToOneCpu();

// One run; nothing when the probe did not show its window within 30 s or failed.
std::optional<Run> startOnce(const Subject& subject, const std::string& platform,
                             const std::string& folder);

// Runs the comparison and prints its lines; false when a run failed.
bool run(const Comparison& comparison, const std::string& folder);

// "min X median Y max Z" of the values.
std::string spread(std::vector<double> values);

}  // namespace startup
