// SPDX-License-Identifier: MIT
// Writing the largest page: 254 slides of three-parameter effects with a paragraph, 2,046
// snippet lines kept as a preview keeps them and the page file replaced, against the floor
// of the same bytes written into a new file, synced, renamed over the page and the folder
// synced, as the writer syncs them. Both sides write on /dev/shm, a memory file system, so
// that no disk write-back swings either side; then both again on the disk (the current
// folder), where the syncs wait for it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_core.h"
#include "page/joined_lines.h"
#include "page/page_writer.h"
#include "paired.h"
#include "platform/text_file.h"
#include "project/project.h"

namespace quendrix::bench {

namespace {

namespace fs = std::filesystem;

// Keeps the lines as the preview box gathers them before it takes them in one piece.
class KeptLines : public PreviewLines {
public:
    void clear() override { lines.clear(); }
    void append(std::string_view line) override { lines.append(line); }
    void appendLines(std::string_view run, std::size_t count) override {
        lines.appendLines(run, count);
    }
    JoinedLines lines;
};

fs::path memoryFolder() {
    return fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
}

fs::path scratchFolder(const fs::path& base) {
    std::string pattern = (base / "quendrix-page-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    return pattern;
}

struct LargestPage {
    fs::path folder;
    Project project;
    EditorFields fields;
    bool testRunPending = false;
    KeptLines preview;
    PageWriterContext context{project,
                              [this] { CollectEditor(project, fields); },
                              [this] { return folder.string(); },
                              [] { return 2; },
                              testRunPending,
                              [] {}};

    explicit LargestPage(const fs::path& base) : folder(scratchFolder(base)) {
        initialiseProject(project);
        project.Settings.Alignment = "center";
        fields = {"640",
                  "480",
                  "254",
                  "3000",
                  "http://example.org/next.htm",
                  "Largest page",
                  false,
                  "Welcome to the slide show",
                  "5",
                  5,
                  {"12", "-3", "4", "", ""}};
        for (int f = 1; f <= 254; ++f) {
            TSlide& slide = project.SlideTable[f];
            slide.BkImage = "slide" + std::to_string(f) + ".jpg";
            slide.Effect = f % 2 ? "5" : "13";
            slide.Frames = std::to_string(f % 30);
            slide.FrameDelay = "100";
            slide.Color = std::to_string(1 + f % 16);
            slide.Params = {std::to_string(f), "7", "-7", "", ""};
        }
    }
    ~LargestPage() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string pagePath() const { return (folder / "Largest page.htm").string(); }
};

// The floor: a new file, one write and its sync, renamed over a page that is there (the
// one it wrote the time before) and the folder synced.
Side floorOf(const LargestPage& page, const std::string& bytes) {
    const std::string folder = page.folder.string();
    const std::string target = (page.folder / "floor.htm").string();
    const std::string fresh = (page.folder / "floor.new").string();
    return Side{[=, &bytes] {
        const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 ||
            ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fdatasync(fd) != 0)
            throw std::runtime_error("the floor's write failed");
        ::close(fd);
        if (::rename(fresh.c_str(), target.c_str()) != 0)
            throw std::runtime_error("the floor's rename failed");
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::fsync(dir) != 0)
            throw std::runtime_error("the floor's folder sync failed");
        ::close(dir);
    }};
}

// One comparison of the writer against its floor in a folder below `base`; the page bytes.
std::string comparePage(const fs::path& base, const char* key, int pairs, int batch) {
    LargestPage page(base);
    MakeHtml(page.preview, page.context);
    if (page.preview.lines.lineCount() != 2046) throw std::runtime_error("not the largest snippet");
    std::ifstream in(page.pagePath(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Side floor = floorOf(page, bytes);
    const Side writer{[&] { MakeHtml(page.preview, page.context); }};
    const PairedResult result = runPaired(writer, floor, pairs, batch);
    char note[240];
    std::snprintf(note, sizeof note,
                  "writer median %.4f ms, floor median %.4f ms, %zu bytes, 2046 snippet lines, "
                  "both synced, on %s",
                  result.work.median, result.yardstick.median, bytes.size(), base.c_str());
    report(key, "ratio", result.ratio, note);
    return bytes;
}

}  // namespace

void pageWriter(int pairs) {
    const std::string bytes =
        comparePage(memoryFolder(), "page_writer", pairs > 0 ? pairs : 41, 20);
    // On the disk every sync waits for it: fewer runs.
    comparePage(fs::current_path(), "page_writer_disk", pairs > 0 ? pairs : 21, 5);

    // The reference: the same bytes, ready made, put in place as the writer puts a page (its
    // safe replace alone), against the same floor. What the writer costs beyond it is
    // building the lines and the preview.
    LargestPage page(memoryFolder());
    const Side floor = floorOf(page, bytes);
    const std::string replaced = (page.folder / "replaced.htm").string();
    const Side replace{[&] {
        TextFileWriter file(replaced);
        file.writeAscii(bytes);
        file.commit();
    }};
    const PairedResult alone = runPaired(replace, floor, pairs > 0 ? pairs : 41, 20);
    char note[200];
    std::snprintf(note, sizeof note, "replace median %.4f ms, floor median %.4f ms",
                  alone.work.median, alone.yardstick.median);
    report("page_replace_reference", "ratio", alone.ratio, note);
}

}  // namespace quendrix::bench
