// Deploying an applet of 254 slides with 1 MiB images into a new working folder, against cp
// of the same files; and choosing the same folder again, which must copy nothing.
// Run from a folder on the disk to measure (the scratch files are made below it).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/deploy.h"

extern char** environ;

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
        if (!::mkdtemp(pattern.data())) std::abort();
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

    std::string freshFolder() const {
        const auto folder = root / "working";
        fs::remove_all(folder);
        fs::create_directories(folder);
        return folder.string();
    }

    void deploy(const std::string& from, const std::string& to) const {
        quendrix::deployApplet({program, from, to, "254", [this](int k) -> std::string_view {
                                    return images[static_cast<std::size_t>(k - 1)];
                                }});
    }

    // cp with the same sources, in one process, as a user would copy them by hand.
    void copyWithCp(const std::string& to) const {
        std::vector<std::string> args{"cp", program + "/quendrix1.class",
                                      program + "/quendrix2.class"};
        for (const auto& image : images) args.push_back(previous + "/" + image);
        args.push_back(to + "/");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (::posix_spawnp(&pid, "cp", nullptr, nullptr, argv.data(), environ) != 0) std::abort();
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    }
};

const Fixture& fixture() {
    static const Fixture f;
    return f;
}

void bytesProcessed(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Slides *
                            static_cast<std::int64_t>(ImageBytes));
}

void BM_DeployIntoNewFolder(benchmark::State& state) {
    const auto& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        const auto to = f.freshFolder();
        state.ResumeTiming();
        f.deploy(f.previous, to);
    }
    bytesProcessed(state);
}
BENCHMARK(BM_DeployIntoNewFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CpIntoNewFolder(benchmark::State& state) {
    const auto& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        const auto to = f.freshFolder();
        state.ResumeTiming();
        f.copyWithCp(to);
    }
    bytesProcessed(state);
}
BENCHMARK(BM_CpIntoNewFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The folder that is the working folder already: previous and new working folder are the
// same, and the class files beside the images are the program's own bytes.
void BM_DeploySameFolderAgain(benchmark::State& state) {
    const auto& f = fixture();
    const auto to = f.freshFolder();
    f.deploy(f.previous, to);
    std::vector<ino_t> before;
    for (const auto& entry : fs::directory_iterator(to)) before.push_back(inodeOf(entry.path()));
    for (auto _ : state) f.deploy(to, to);
    std::vector<ino_t> after;
    for (const auto& entry : fs::directory_iterator(to)) after.push_back(inodeOf(entry.path()));
    // Any file rewritten would have been moved into place under a new inode.
    state.counters["files_rewritten"] = before == after ? 0 : 1;
}
BENCHMARK(BM_DeploySameFolderAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
