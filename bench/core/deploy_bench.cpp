// SPDX-License-Identifier: MIT
// Deploying an applet of 254 slides with 1 MiB images into a new working folder, against cp
// of the same files into a new folder; and choosing the same folder again, which copies no
// image, both in the bench's own process after a first run and once in a fresh process for
// each of a few states of its heap, beside the floor of the same fresh process comparing the
// class files the plain way. The scratch files are made below the current folder: run it
// from a folder on the disk to measure. Each run starts from a synced disk, so that one side's
// write-back does not slow the other.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_core.h"
#include "paired.h"
#include "platform/deploy.h"

extern char** environ;

namespace quendrix::bench {

namespace {

namespace fs = std::filesystem;

constexpr int Slides = 254;
constexpr std::size_t ImageBytes = 1024 * 1024;

struct Fixture {
    fs::path root;
    std::string program, previous;
    std::vector<std::string> images;

    Fixture() {
        std::string pattern = (fs::current_path() / "quendrix-deploy-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        root = pattern;
        program = (root / "program").string();
        previous = (root / "previous").string();
        fs::create_directories(program);
        fs::create_directories(previous);
        std::mt19937 random(7);
        std::string bytes(ImageBytes, '\0');
        const auto write = [&](const std::string& path, std::size_t size) {
            for (auto& b : bytes) b = static_cast<char>(random());
            std::ofstream(path, std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(size));
        };
        write(program + "/quendrix1.class", 20 * 1024);
        write(program + "/quendrix2.class", 12 * 1024);
        for (int k = 1; k <= Slides; ++k) {
            char name[24];
            std::snprintf(name, sizeof name, "slide%03d.jpg", k);
            images.emplace_back(name);
            write(previous + "/" + name, ImageBytes);
        }
        ::sync();
    }
    ~Fixture() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    std::string folder(const char* name) const { return (root / name).string(); }

    // An empty folder of that name, with the disk's write-back of the run before done.
    void freshFolder(const std::string& folder) const {
        fs::remove_all(folder);
        fs::create_directories(folder);
        ::sync();
    }

    void deploy(const std::string& from, const std::string& to) const {
        deployApplet({program, from, to, "254", [this](int k) -> std::string_view {
                          return images[static_cast<std::size_t>(k - 1)];
                      }});
    }

    // cp with the same sources, as a user would copy them by hand.
    void copyWithCp(const std::string& to) const {
        std::vector<std::string> args{"cp", program + "/quendrix1.class",
                                      program + "/quendrix2.class"};
        for (const auto& image : images) args.push_back(previous + "/" + image);
        args.push_back(to + "/");
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (::posix_spawnp(&pid, "cp", nullptr, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start cp");
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("cp failed");
    }
};

std::string folderNote(const Fixture& f) {
    return f.root.parent_path().string();
}

}  // namespace

void deploy(int pairs) {
    const Fixture f;
    const std::string ours = f.folder("deployed"), theirs = f.folder("copied");
    const Side deployment{[&] { f.deploy(f.previous, ours); }, [&] { f.freshFolder(ours); }};
    const Side cp{[&] { f.copyWithCp(theirs); }, [&] { f.freshFolder(theirs); }};
    const PairedResult result = runPaired(deployment, cp, pairs > 0 ? pairs : 9, 1);
    char note[200];
    std::snprintf(note, sizeof note, "deploy median %.2f ms, cp median %.2f ms, 254 x 1 MiB in %s",
                  result.work.median, result.yardstick.median, folderNote(f).c_str());
    report("deploy", "ratio", result.ratio, note);
}

namespace {

// What the heap of the fresh process holds before the folder is chosen again: nothing;
// many small blocks still in use; a large block taken and given back, which teaches the
// allocator to keep large blocks in the heap from then on.
enum class Heap { Fresh, ManySmallBlocks, LargeBlockReturned };
constexpr const char* HeapNames[] = {"fresh", "many small blocks", "a large block returned"};
// Added to the heap's state: the floor instead of the choice, the class files compared
// with their copies in the working folder the plain way (open, read each whole, compare).
constexpr int PlainComparison = 16;

// The floor's work: true when every class file equals its copy.
bool comparePlainly(const std::string& programFolder, const std::string& working) {
    static char left[64 * 1024];
    static char right[64 * 1024];
    bool same = true;
    for (const auto name : ClassFileNames) {
        const std::string from = programFolder + "/" + std::string(name);
        const std::string to = working + "/" + std::string(name);
        const int a = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
        const int b = ::open(to.c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t n = ::read(a, left, sizeof left);
        same = same && n >= 0 && n == ::read(b, right, sizeof right) &&
               std::memcmp(left, right, static_cast<std::size_t>(n)) == 0;
        ::close(a);
        ::close(b);
    }
    return same;
}

void fill(Heap heap, std::vector<std::unique_ptr<char[]>>& held) {
    if (heap == Heap::ManySmallBlocks) {
        for (int i = 0; i < 100000; ++i) {
            held.emplace_back(new char[16 + i % 200]);
            held.back()[0] = 1;
        }
    } else if (heap == Heap::LargeBlockReturned) {
        std::unique_ptr<char[]> large(new char[8 * 1024 * 1024]);
        large[0] = 1;
    }
}

// Runs this program again as one fresh process that chooses the working folder again once
// and prints how long that took, in ms.
double oneFreshChoice(const std::string& programFolder, const std::string& working, int heap) {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string option = "--same-folder-once";
    std::string heapArgument = std::to_string(heap);
    std::string folder = programFolder;
    std::string target = working;
    char* argv[] = {self.data(),   option.data(), heapArgument.data(),
                    folder.data(), target.data(), nullptr};
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) {
        ::close(ends[0]);
        throw std::runtime_error("cannot start the fresh process");
    }
    std::string said;
    char buffer[64];
    for (ssize_t n = 0; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || said.empty())
        throw std::runtime_error("the fresh process failed");
    return std::stod(said);
}

}  // namespace

int sameFolderOnce(int heapState, const char* programFolder, const char* working) {
    std::vector<std::unique_ptr<char[]>> held;
    fill(static_cast<Heap>(heapState % PlainComparison), held);
    if (heapState >= PlainComparison) {
        (void)std::chrono::steady_clock::now();
        const auto start = std::chrono::steady_clock::now();
        const bool same = comparePlainly(programFolder, working);
        const auto end = std::chrono::steady_clock::now();
        std::printf("%.6f\n", std::chrono::duration<double, std::milli>(end - start).count());
        return same ? 0 : 1;
    }
    std::vector<std::string> images;
    for (int k = 1; k <= Slides; ++k) {
        char name[24];
        std::snprintf(name, sizeof name, "slide%03d.jpg", k);
        images.emplace_back(name);
    }
    const DeploySources again{
        programFolder, working, working, "254",
        [&images](int k) -> std::string_view { return images[static_cast<std::size_t>(k - 1)]; }};
    // The clock's own first reading maps its pages: not part of the work.
    (void)std::chrono::steady_clock::now();
    const auto start = std::chrono::steady_clock::now();
    deployApplet(again);
    const auto end = std::chrono::steady_clock::now();
    std::printf("%.6f\n", std::chrono::duration<double, std::milli>(end - start).count());
    return 0;
}

void sameFolderFresh(int pairs) {
    const Fixture f;
    const std::string working = f.folder("working");
    f.freshFolder(working);
    f.deploy(f.previous, working);
    const int rounds = pairs > 0 ? pairs : 41;
    std::vector<std::vector<double>> times(std::size(HeapNames));
    std::vector<std::vector<double>> plain(times.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t heap = 0; heap < times.size(); ++heap) {
            const int state = static_cast<int>(heap);
            times[heap].push_back(oneFreshChoice(f.program, working, state));
            plain[heap].push_back(oneFreshChoice(f.program, working, state + PlainComparison));
        }
    }
    // The goal holds whatever the heap holds: the row shows the slowest heap's runs.
    std::size_t slowest = 0;
    std::string note = "choosing the working folder again once in a fresh process, 254 slides;";
    for (std::size_t heap = 0; heap < times.size(); ++heap) {
        const Spread spread = spreadOf(times[heap]);
        if (spread.median > spreadOf(times[slowest]).median) slowest = heap;
        char part[160];
        std::snprintf(part, sizeof part,
                      " %s heap: median %.4f ms (the class files compared plainly: %.4f ms)%s",
                      HeapNames[heap], spread.median, spreadOf(plain[heap]).median,
                      heap + 1 < times.size() ? "," : "");
        note += part;
    }
    note += "; figures of the " + std::string(HeapNames[slowest]) + " heap, " +
            std::to_string(rounds) + " processes each";
    report("same_folder_fresh", "ms", spreadOf(times[slowest]), note);
}

void sameFolder(int pairs) {
    const Fixture f;
    const std::string working = f.folder("working");
    f.freshFolder(working);
    f.deploy(f.previous, working);
    const Side again{[&] { f.deploy(working, working); }};
    const Spread time = runAlone(again, pairs > 0 ? pairs : 41, 50);
    report("same_folder", "ms", time, "choosing the working folder again, 254 slides of 1 MiB");
}

}  // namespace quendrix::bench
