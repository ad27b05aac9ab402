// SPDX-License-Identifier: MIT
// A preview that takes runs of lines whole, as the preview box does, shows the same lines as
// one that takes a line at a time: a run ends where the file holds a line otherwise than the
// preview shows it (the comment, a line outside ASCII), where the file's buffer is written
// out, and where the writer stops with an error.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "page/joined_lines.h"
#include "page_fixture.h"
#include "platform/errors.h"

namespace quendrix {
namespace {

using namespace quendrix::fixtures;

class RunPreview : public PreviewLines {
public:
    void clear() override {
        joined.clear();
        runs = 0;
    }
    void append(std::string_view line) override { joined.append(line); }
    void appendLines(std::string_view lines, std::size_t count) override {
        ++runs;
        joined.appendLines(lines, count);
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        if (joined.lineCount() == 0) return out;
        const std::string text(joined.text());
        std::size_t at = 0;
        for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            out.push_back(text.substr(at, end - at));
        out.push_back(text.substr(at));
        return out;
    }

    JoinedLines joined;
    int runs = 0;
};

struct RunCase {
    const char* what;
    std::function<void(PageRun&)> setUp;
    // For a page that fails: the page that ends just before the failing slide, whose preview
    // but for its last line ("</applet>") is what the failing one must show.
    std::function<void(PageRun&)> endsBefore;
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.what;
}

class PreviewRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(PreviewRuns, GiveTheSameLinesAsOneLineAtATime) {
    PageRun run;
    GetParam().setUp(run);
    RunPreview runs;
    std::vector<std::string> expected;
    if (GetParam().endsBefore) {
        EXPECT_THROW(MakeHtml(runs, run.context), EConvertError);
        PageRun shorter;
        GetParam().endsBefore(shorter);
        shorter.make();
        expected = shorter.preview.lines;
        ASSERT_EQ(expected.back(), "</applet>");
        expected.pop_back();
        // Only the count differs before the failing slide.
        ASSERT_EQ(expected.at(3), "<param name=\"# of slides\"     value=\"199\">");
        expected[3] = "<param name=\"# of slides\"     value=\"254\">";
    } else {
        run.make();
        expected = run.preview.lines;
        MakeHtml(runs, run.context);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(runs.lines(), expected);
    EXPECT_EQ(runs.joined.lineCount(), expected.size());
    EXPECT_GE(runs.runs, 1);
}

const auto largest = [](PageRun& r) {
    r.fields.A_numSlides_box = "254";
    r.fields.S_effectType = 5;  // three parameters
    for (int f = 1; f <= 254; ++f) r.project.SlideTable[f].Effect = "13";
};

INSTANTIATE_TEST_SUITE_P(
    Pages, PreviewRuns,
    ::testing::Values(RunCase{"a fresh start", [](PageRun&) {}, {}},
                      RunCase{"an alignment and the player's line",
                              [](PageRun& r) {
                                  r.alignment = 1;
                                  r.project.Settings.Alignment = "center";
                                  r.context.playerScript = true;
                              },
                              {}},
                      RunCase{"254 slides, more than the buffer holds", largest, {}},
                      RunCase{"lines outside ASCII among plain ones",
                              [](PageRun& r) {
                                  largest(r);
                                  r.fields.No_Text_Check = false;
                                  r.fields.A_text = "caf\xC3\xA9 \xCE\xA9";
                                  r.project.SlideTable[2].BkImage = "\xC3\xA9t\xC3\xA9.jpg";
                                  r.project.SlideTable[200].Params[1] = "\xE2\x82\xAC";
                              },
                              {}},
                      RunCase{"a slide whose effect is no number",
                              [](PageRun& r) {
                                  largest(r);
                                  r.project.SlideTable[200].Effect = "x";
                              },
                              [](PageRun& r) {
                                  largest(r);
                                  r.fields.A_numSlides_box = "199";
                              }}));

}  // namespace
}  // namespace quendrix
