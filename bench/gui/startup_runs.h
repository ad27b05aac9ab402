// Whole-process start-up runs for the start-up benches: one run starts a probe, waits for
// its "shown" line (its window was painted) and its exit, and keeps the time until shown
// and the peak resident memory.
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

// The subject and its yardstick run in pairs; every figure is the subject's over the
// yardstick's of the same pair.
struct Comparison {
    std::string key;
    std::string platform;  // QT_QPA_PLATFORM of both
    Subject subject;
    Subject yardstick;
    int pairs = 40;
    std::string memoryKey;             // also the ratio of the peak memories, under this key
    std::optional<Subject> reference;  // a third program in every round, without a goal
    std::string referenceKey;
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
