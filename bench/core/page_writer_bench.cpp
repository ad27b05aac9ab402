// Writing the largest page: 254 slides of a three-parameter effect with a paragraph,
// 2,046 snippet lines kept in memory and the whole page written to a file, against the
// floor of writing the same bytes with a single write call.
// Run from a folder on the disk to measure (the scratch folder is made below it).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "page/page_writer.h"
#include "project/project.h"

namespace {

namespace fs = std::filesystem;

// Keeps every line, reusing the storage of the call before as a text box reuses its own.
class KeptLines : public quendrix::PreviewLines {
public:
    void clear() override { count = 0; }
    void append(std::string_view line) override {
        if (count < lines.size()) {
            lines[count].assign(line);
        } else {
            lines.emplace_back(line);
        }
        ++count;
    }
    std::vector<std::string> lines;
    std::size_t count = 0;
};

struct LargestPage {
    fs::path folder;
    quendrix::Project project;
    quendrix::EditorFields fields;
    bool testRunPending = false;
    KeptLines preview;
    quendrix::PageWriterContext context{project,
                                        [this] { quendrix::CollectEditor(project, fields); },
                                        [this] { return folder.string(); },
                                        [] { return 2; },
                                        testRunPending,
                                        [] {}};

    LargestPage() {
        std::string pattern = (fs::current_path() / "quendrix-page-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        quendrix::initialiseProject(project);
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
            quendrix::TSlide& slide = project.SlideTable[f];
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

void BM_MakeHtmlLargestPage(benchmark::State& state) {
    LargestPage page;
    for (auto _ : state) {
        quendrix::MakeHtml(page.preview, page.context);
        benchmark::DoNotOptimize(page.preview.lines.data());
    }
    if (page.preview.count != 2046) state.SkipWithError("not the largest snippet");
    state.counters["snippet_lines"] = static_cast<double>(page.preview.count);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(page.pagePath())));
}
BENCHMARK(BM_MakeHtmlLargestPage)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: the finished page's bytes written with one call, over the page left by the
// call before (as the writer replaces it) and into a file made new for each write.
enum class Floor { OverThePage, NewFile, MovedIntoPlace };

void oneWrite(benchmark::State& state, Floor floor) {
    LargestPage page;
    quendrix::MakeHtml(page.preview, page.context);
    std::ifstream in(page.pagePath(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string target = (page.folder / "floor.htm").string();
    const std::string beside = (page.folder / ".floor.tmp").string();
    const std::string& written = floor == Floor::MovedIntoPlace ? beside : target;
    for (auto _ : state) {
        if (floor == Floor::NewFile) ::unlink(target.c_str());
        const int fd = ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            state.SkipWithError("write failed");
        ::close(fd);
        if (floor == Floor::MovedIntoPlace && ::rename(beside.c_str(), target.c_str()) != 0)
            state.SkipWithError("rename failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}

void BM_OneWriteOverThePage(benchmark::State& state) {
    oneWrite(state, Floor::OverThePage);
}
BENCHMARK(BM_OneWriteOverThePage)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OneWriteIntoANewFile(benchmark::State& state) {
    oneWrite(state, Floor::NewFile);
}
BENCHMARK(BM_OneWriteIntoANewFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

// As the writer replaces the page: written beside it, then moved over it.
void BM_OneWriteMovedIntoPlace(benchmark::State& state) {
    oneWrite(state, Floor::MovedIntoPlace);
}
BENCHMARK(BM_OneWriteMovedIntoPlace)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
