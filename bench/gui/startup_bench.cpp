// SPDX-License-Identifier: MIT
// The start-up benches: each runs the real program and its yardsticks as whole processes,
// in rounds of one run each (the order turned from one round to the next), pinned to one
// CPU, from the same folder, and prints for every yardstick the ratio of each round as
//   bench KEY ratio min X median Y max Z NOTE...
// Every start lasts until the main window's whole first frame is on the screen
// (first_frame.h). It exits 0 when every comparison ran, 1 when a process did not show its
// window, 2 on a wrong command line.
//
//   quendrix_startup_bench [--runs N] [--program PROBE] COMPARISON...
//     --program    another build's quendrix_startup_probe in place of this one's, to set
//                  two versions of the program against the same yardsticks
//     offscreen    on the offscreen platform, the program against (e) the same stock
//                  widgets as its main window, eagerly built, also in peak memory; against
//                  (c) a main window with a menu bar, a status bar and a label; and, as
//                  references, against (d) six windows of stock widgets like its own and
//                  an empty window
//     xcb          the program against (e) on the X server of DISPLAY (run it under Xvfb)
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
        "offscreen|xcb|nmcli-slow...\n",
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
        const Subject stockMainWindow{"the same stock widgets", STOCK_MAIN_WINDOW_PROBE, {}};
        Comparison comparison;
        comparison.pairs = runs;
        comparison.platform = "offscreen";
        comparison.subject = program;
        if (name == "offscreen") {
            comparison.yardsticks = {
                {stockMainWindow, "startup_stock", "startup_memory"},
                {{"menu bar, status bar and label", LABEL_WINDOW_PROBE, {}}, "startup_label", {}},
                {{"six windows of stock widgets", SIX_WINDOWS_PROBE, {}},
                 "startup_six_windows",
                 {}},
                {{"empty window", EMPTY_WINDOW_PROBE, {}}, "startup_empty_reference", {}},
            };
        } else if (name == "xcb") {
            comparison.platform = name;
            comparison.yardsticks = {{stockMainWindow, "startup_xvfb", {}}};
        } else if (name == "nmcli-slow") {
            comparison.subject.name = "quendrix with a slow nmcli";
            comparison.subject.path = workspace.slowNmcliFolder();
            Subject withoutNmcli = program;
            withoutNmcli.name = "quendrix without nmcli";
            withoutNmcli.path = workspace.emptyFolder();
            comparison.yardsticks = {{withoutNmcli, "startup_nmcli_slow", {}}};
        } else {
            return usage();
        }
        allRan &= startup::run(comparison, workspace.programFolder());
    }
    return allRan ? 0 : 1;
}
