// The start-up benches: each runs the real program and its yardstick as whole processes,
// in interleaved pairs (the order swapped from one pair to the next), pinned to one CPU,
// from the same folder, and prints for every comparison the ratio of each pair as
//   bench KEY ratio min X median Y max Z NOTE...
// It exits 0 when every comparison ran, 1 when a process did not show its window, 2 on a
// wrong command line.
//
//   quendrix_startup_bench [--runs N] [--program PROBE] COMPARISON...
//     --program    another build's quendrix_startup_probe in place of this one's, to set
//                  two versions of the program against the same yardsticks
//     offscreen    the program against the main window with a menu bar, a status bar and a
//                  label, on the offscreen platform; also the peak memory of the same runs,
//                  and, as a reference without a goal, the program against an empty window
//     xcb          the same start on the X server of DISPLAY (run it under Xvfb)
//     six-windows  the program against six windows of stock widgets like its own
//     nmcli-slow   the program with an nmcli that answers after 2 s first on the PATH,
//                  against the same start with no nmcli on the PATH
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "startup_runs.h"

namespace {

using startup::Comparison;
using startup::Subject;

int usage() {
    std::fputs(
        "usage: quendrix_startup_bench [--runs N] [--program PROBE] "
        "offscreen|xcb|six-windows|nmcli-slow...\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 40;
    std::string programProbe = QUENDRIX_PROBE;
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            if (runs < 1) return usage();
        } else if (std::strcmp(argv[i], "--program") == 0 && i + 1 < argc) {
            // Absolute: the probes start in a folder of their own.
            programProbe = std::filesystem::absolute(argv[++i]).string();
        } else {
            wanted.emplace_back(argv[i]);
        }
    }
    if (wanted.empty()) return usage();

    startup::Workspace workspace;
    if (!workspace.ready()) return 1;
    const int cpu = startup::pinToOneCpu();
    std::printf("pinned to CPU %d, %d pairs per comparison\n", cpu, runs);
    std::fflush(stdout);

    bool allRan = true;
    for (const std::string& name : wanted) {
        const Subject program{"quendrix", programProbe, {}};
        const Subject labelWindow{"menu bar, status bar and label", LABEL_WINDOW_PROBE, {}};
        Comparison comparison;
        comparison.pairs = runs;
        comparison.platform = "offscreen";
        comparison.subject = program;
        if (name == "offscreen" || name == "xcb") {
            comparison.platform = name;
            comparison.yardstick = labelWindow;
            if (name == "xcb") {
                comparison.key = "startup_xvfb";
            } else {
                comparison.key = "startup_offscreen";
                comparison.memoryKey = "startup_memory";
                comparison.reference = Subject{"empty window", EMPTY_WINDOW_PROBE, {}};
                comparison.referenceKey = "startup_empty_reference";
            }
        } else if (name == "six-windows") {
            comparison.key = "startup_six_windows";
            comparison.yardstick = {"six windows of stock widgets", SIX_WINDOWS_PROBE, {}};
        } else if (name == "nmcli-slow") {
            comparison.key = "startup_nmcli_slow";
            comparison.subject.name = "quendrix with a slow nmcli";
            comparison.subject.path = workspace.slowNmcliFolder();
            comparison.yardstick = program;
            comparison.yardstick.name = "quendrix without nmcli";
            comparison.yardstick.path = workspace.emptyFolder();
        } else {
            return usage();
        }
        allRan &= startup::run(comparison, workspace.programFolder());
    }
    return allRan ? 0 : 1;
}
