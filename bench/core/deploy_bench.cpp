// Deploying an applet of 254 slides with 1 MiB images into a new working folder, against cp
// of the same files into a new folder; and choosing the same folder again, which copies no
// image. The scratch files are made below the current folder: run it from a folder on the
// disk to measure. Each run starts from a synced disk, so that one side's write-back does
// not slow the other.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
