// SPDX-License-Identifier: MIT
// Filling the preview box with the snippet of the largest page, a 254-slide page whose
// slides use three parameters each, through the preview's line gatherer, against one
// setPlainText of the same text (the least any way of filling the box can cost).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <vector>

#include "page/page_writer.h"
#include "project/effects.h"
#include "project/project.h"
#include "shell/main_window.h"

namespace {

using namespace quendrix;

// Copies each view into a string of its own, so the lines outlive the writer's buffers and can be
// fed to the box one by one.
class CollectedLines : public PreviewLines {
public:
    void clear() override { lines.clear(); }
    void append(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// Built on the first call and kept for the whole run, so both benchmarks use the same lines and
// writing the page stays outside their timed loops.
const std::vector<std::string>& largestSnippet() {
    static const std::vector<std::string> lines = [] {
        int threeParams = 0;
        // The index of the first match is itself the effect number: a match at index 5 would give
        // every slide the effect "5".
        while (EffectCatalogue().at(static_cast<std::size_t>(threeParams)).ParamCount != 3)
            ++threeParams;
        Project project;
        initialiseProject(project);
        project.Settings.SlideCount = "254";
        project.Settings.SlideRate = "1";
        project.Settings.PageTitle = "Sample ";
        // An alignment puts the snippet in a paragraph of its own: two lines more.
        project.Settings.Alignment = "center";
        for (int number = 1; number <= 254; ++number) {
            TSlide& slide = project.SlideTable[number];
            slide.Effect = std::to_string(threeParams);
            slide.FrameDelay = "1";
            slide.Params = {"1", "2", "3", "4", "5"};
        }
        QTemporaryDir folder;
        bool testRunPending = false;
        // The collecting callback is empty because the project is filled in directly above; the
        // page goes into the temporary folder, which is removed on return.
        PageWriterContext context{
            project,          [] {},          [&folder] { return folder.path().toStdString(); },
            [] { return 2; }, testRunPending, [] {}};
        CollectedLines collected;
        MakeHtml(collected, context);
        return collected.lines;
    }();
    return lines;
}

void fillThroughGatherer(benchmark::State& state) {
    const auto& lines = largestSnippet();
    QPlainTextEdit box;
    HtmlBoxLines preview(&box);
    for (auto _ : state) {
        preview.clear();
        for (const std::string& line : lines) preview.append(line);
        // Inside the timed loop, so that handing over the gathered lines counts as part of each
        // fill.
        preview.flush();
    }
    state.counters["lines"] = static_cast<double>(box.document()->blockCount());
}
BENCHMARK(fillThroughGatherer)->Unit(benchmark::kMillisecond);

void oneSetPlainText(benchmark::State& state) {
    const auto& lines = largestSnippet();
    QString text;
    for (const std::string& line : lines) {
        // The break goes between lines: "a" and "b" give "a\nb", two blocks, where a trailing
        // break would add an empty third.
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += QString::fromStdString(line);
    }
    QPlainTextEdit box;
    // The text is joined beforehand, so this times setPlainText alone.
    for (auto _ : state) box.setPlainText(text);
    state.counters["lines"] = static_cast<double>(box.document()->blockCount());
}
BENCHMARK(oneSetPlainText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede the QApplication, which picks its platform when constructed; a platform already
    // set is kept.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is shown just the program name, which leaves the options for the benchmark library to
    // parse.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
