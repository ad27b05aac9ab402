// SPDX-License-Identifier: MIT
// The core's benchmarks, each a comparison printed as one line:
//   bench KEY UNIT min X median Y max Z NOTE...
// page_writer (ratio to writing the same bytes into a new file, synced and renamed over the
// page and the folder synced, both on /dev/shm), page_writer_disk (the same in the current
// folder, on its disk), same_folder (ms for choosing the working folder again, 254 slides),
// same_folder_fresh (the same once in a fresh process, for a few states of its heap), deploy
// (ratio to cp of the same 254 x 1 MiB files, in a folder below the current one).
// Options: --only KEY (repeatable), --pairs N (default per comparison). Exit 0 when every
// comparison chosen ran, 1 when one could not run.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <set>
#include <string>

#include "bench_core.h"

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--same-folder-once")
        return quendrix::bench::sameFolderOnce(std::atoi(argv[2]), argv[3], argv[4]);
    std::set<std::string> only;
    int pairs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--only" && i + 1 < argc) {
            only.insert(argv[++i]);
        } else if (arg == "--pairs" && i + 1 < argc) {
            pairs = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--only KEY]... [--pairs N]\n", argv[0]);
            return 2;
        }
    }
    const auto chosen = [&](const char* key) { return only.empty() || only.count(key) > 0; };
    int failed = 0;
    const auto attempt = [&](const char* key, void (*bench)(int)) {
        if (!chosen(key)) return;
        try {
            bench(pairs);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s could not run: %s\n", key, error.what());
            ++failed;
        }
    };
    attempt("page_writer", quendrix::bench::pageWriter);
    attempt("same_folder", quendrix::bench::sameFolder);
    attempt("same_folder_fresh", quendrix::bench::sameFolderFresh);
    attempt("deploy", quendrix::bench::deploy);
    return failed == 0 ? 0 : 1;
}
