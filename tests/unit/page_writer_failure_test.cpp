// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "page/page_writer.h"
#include "page_fixture.h"
#include "platform/errors.h"

namespace quendrix {
namespace {

using namespace quendrix::fixtures;
using Lines = std::vector<std::string>;

const char* const PreviousPage = "the page written before\r\n";

// The preview's lines before the slides: the two comments, the applet tag and the eight
// settings lines.
constexpr std::size_t SnippetHead = 11;
// The last of the eight settings lines, so it ends the preview when an error comes before the
// first slide's lines.
const char* const MessageLine = "<param name=\"message\"       value=\"\">";

// The lines of a complete preview of the same project, for comparing what a failure left.
Lines completePreview(const std::function<void(PageRun&)>& setUp) {
    // A run of its own and without a disk limit, so setUp must not itself make the call fail here.
    PageRun run;
    setUp(run);
    run.make();
    return run.preview.lines;
}

// The size test comes first because std::equal reads as many elements of lines as prefix has. An
// empty prefix matches anything, so callers check for emptiness themselves.
bool startsWith(const Lines& lines, const Lines& prefix) {
    return prefix.size() <= lines.size() && std::equal(prefix.begin(), prefix.end(), lines.begin());
}

// One way for the call to fail. message is the exact error text; previewLines and lastPreviewLine
// are compared only when diskRoom is not set.
struct FailureCase {
    const char* what;
    std::function<void(PageRun&)> setUp;
    const char* message;
    // How many lines the failure leaves in the preview, and the last of them.
    std::size_t previewLines;
    const char* lastPreviewLine;
    // For a full disk: the room the disk has, and the preview holds some first lines.
    std::optional<rlim_t> diskRoom = std::nullopt;
};

// The limit object lives until the function is left, by return or by exception, so a case's set-up
// before and the checks after run outside its lifetime.
void makeOn(PageRun& run, const FailureCase& c) {
    if (!c.diskRoom) return run.make();
    FileSizeLimit limit(*c.diskRoom);
    run.make();
}

// GoogleTest finds this overload by argument type and prints the case's name instead of the
// struct's bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.what;
}

class PageFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PageFailure, StopsWhereItWasAndLeavesThePreviousPage) {
    const FailureCase& c = GetParam();
    PageRun run;
    // A leftover line: the cases that expect zero lines pass only if make() empties the preview
    // before it fails.
    run.preview.lines = {"from an earlier call"};
    writeFile(run.folder.file("Sample .htm"), PreviousPage);
    // Comes before the snapshots below, since a case may add entries of its own, such as the
    // folder "Taken.htm".
    c.setUp(run);
    run.testRunPending = true;
    const auto before = entriesIn(run.folder.str());
    const std::size_t descriptors = openFileDescriptors();

    try {
        makeOn(run, c);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), c.message);
        // Type and text must agree: EConvertError exactly when the message speaks of a valid
        // integer. Catching by reference keeps the dynamic type for this cast.
        const bool conversion = dynamic_cast<const EConvertError*>(&error) != nullptr;
        EXPECT_EQ(conversion, std::string(c.message).find("valid integer") != std::string::npos);
    }

    EXPECT_EQ(run.timerArmed, 0);
    EXPECT_TRUE(run.testRunPending);
    EXPECT_EQ(openFileDescriptors(), descriptors);
    EXPECT_EQ(entriesIn(run.folder.str()), before) << "a partial or temporary file was left";
    // For a case that keeps the title "Sample " this is the very file that the failed call was to
    // replace.
    EXPECT_EQ(readFile(run.folder.file("Sample .htm")), PreviousPage);
    // The project holds what the collect gave it.
    EXPECT_EQ(run.project.Settings.PageTitle, run.fields.html_title);

    const Lines& preview = run.preview.lines;
    if (c.diskRoom) {
        // The number of lines sent before the disk error is not fixed, so the test asks only for a
        // non-empty beginning of the complete preview.
        EXPECT_FALSE(preview.empty());
        EXPECT_TRUE(startsWith(completePreview(c.setUp), preview));
    } else {
        ASSERT_EQ(preview.size(), c.previewLines);
        if (!preview.empty()) {
            EXPECT_EQ(preview.back(), c.lastPreviewLine);
        }
    }
    for (const std::string& line : preview) EXPECT_FALSE(line.empty());
}

// The test run is marked pending once, before the failing call. A timer count of 1 at the end
// therefore shows that the request outlived the failure and was served by the second call.
TEST_P(PageFailure, TheNextCompleteCallArmsTheTestRun) {
    PageRun run;
    GetParam().setUp(run);
    run.testRunPending = true;
    EXPECT_ANY_THROW(makeOn(run, GetParam()));
    EXPECT_EQ(run.timerArmed, 0);
    // The user puts the fault right and writes the page again.
    run.fields = freshWindow();
    // A case may have spoiled the fields, the project, the alignment or the folder, so all four
    // are replaced. The new folder also leaves behind an obstacle such as the folder "Taken.htm".
    initialiseProject(run.project);
    run.alignment = -1;
    run.workingDir = run.folder.sub("corrected");
    run.make();
    EXPECT_EQ(run.timerArmed, 1);
    EXPECT_FALSE(run.testRunPending);
    EXPECT_EQ(run.preview.lines.back(), "</applet>");
}

// The line counts show where an error strikes. Errors about the file come before any snippet line,
// hence 0. A bad slide count is parsed only after the settings lines, hence 11. The NUL title
// passes the length 20 (11 + 1 + 8), because without it the string would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageFailure,
    ::testing::Values(
        FailureCase{"working folder missing",
                    [](PageRun& r) { r.workingDir = r.folder.file("missing"); }, "Invalid filename",
                    0, ""},
        FailureCase{"title naming a folder that does not exist",
                    [](PageRun& r) { r.fields.html_title = "no such/page"; }, "Invalid filename", 0,
                    ""},
        FailureCase{"title too long for a file name",
                    [](PageRun& r) { r.fields.html_title = std::string(300, 't'); },
                    "Invalid filename", 0, ""},
        // The system would see the previous page's name and overwrite it.
        FailureCase{
            "title holding NUL",
            [](PageRun& r) { r.fields.html_title = std::string("Sample .htm\0 my page", 20); },
            "Invalid filename", 0, ""},
        FailureCase{"page name taken by a folder",
                    [](PageRun& r) {
                        r.fields.html_title = "Taken";
                        r.folder.sub("Taken.htm");
                    },
                    "File access denied", 0, ""},
        FailureCase{"read-only file system", [](PageRun& r) { r.workingDir = "/sys"; },
                    "File access denied", 0, ""},
        FailureCase{"slide count empty", [](PageRun& r) { r.fields.A_numSlides_box = ""; },
                    "'' is not a valid integer value", SnippetHead, MessageLine},
        FailureCase{"slide count not a number, with a paragraph",
                    [](PageRun& r) {
                        // The paragraph line precedes the two comments, so the count becomes 11 +
                        // 1 = 12.
                        r.fields.A_numSlides_box = "2 slides";
                        r.alignment = 0;
                        r.project.Settings.Alignment = "left";
                    },
                    "'2 slides' is not a valid integer value", SnippetHead + 1, MessageLine},
        FailureCase{"first slide's frame count empty",
                    [](PageRun& r) { r.project.SlideTable[1].Frames = ""; },
                    "'' is not a valid integer value", SnippetHead, MessageLine},
        FailureCase{"second slide's frame count not a number",
                    [](PageRun& r) {
                        r.fields.A_numSlides_box = "3";
                        // Frames belongs to the slide's third line, yet not even its first, named
                        // 10, appears: a slide's numbers are parsed before any of its lines goes
                        // out. That leaves 11 + 7 = 18 lines.
                        r.project.SlideTable[2].Frames = "five";
                    },
                    "'five' is not a valid integer value", SnippetHead + 7,
                    "<param name=\"6\"            value=\"\">"},
        FailureCase{"third slide's effect not a number",
                    [](PageRun& r) {
                        r.fields.A_numSlides_box = "3";
                        r.project.SlideTable[3].Effect = "x";
                    },
                    "'x' is not a valid integer value", SnippetHead + 14,
                    "<param name=\"16\"            value=\"\">"},
        FailureCase{"full disk", [](PageRun&) {}, "Disk full", 0, "", 100},
        FailureCase{"full disk before the first byte", [](PageRun&) {}, "Disk full", 0, "", 0}));

// A page larger than what the writer holds back before writing: the error comes at the
// line whose write fails, and the writer goes no further.
TEST(PageFailureFullDisk, EndsALargePageAtTheFailingLine) {
    PageRun run;
    // With three parameters per slide, each takes 5 + 3 = 8 lines, and the complete preview has 11
    // + 254 * 8 + 1 = 2044.
    run.fields.A_numSlides_box = "254";
    // Slide 1 is the one being edited, so its effect is collected from this field and not from the
    // table.
    run.fields.S_effectType = 5;
    for (int f = 1; f <= 254; ++f) run.project.SlideTable[f].Effect = "13";
    run.testRunPending = true;
    try {
        FileSizeLimit limit(4096);
        run.make();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_STREQ(error.what(), "Disk full");
    }
    const Lines& preview = run.preview.lines;
    ASSERT_FALSE(preview.empty());
    EXPECT_LT(preview.size(), 2044u);
    EXPECT_NE(preview.back(), "</applet>");
    EXPECT_TRUE(startsWith(completePreview([](PageRun& r) {
                               r.fields.A_numSlides_box = "254";
                               r.fields.S_effectType = 5;
                               for (int f = 1; f <= 254; ++f) r.project.SlideTable[f].Effect = "13";
                           }),
                           preview));
    EXPECT_TRUE(entriesIn(run.folder.str()).empty());
    EXPECT_TRUE(run.testRunPending);
    EXPECT_EQ(run.timerArmed, 0);
}

// A line too long for the disk's room fails as it is written, and the snippet lines go to
// the preview first: the preview holds the failing line and nothing after it.
TEST(PageFailureFullDisk, ThePreviewHoldsTheLineWhoseWriteFailed) {
    PageRun run;
    run.fields.A_numSlides_box = "3";
    const std::string image(1024 * 1024, 'i');
    run.project.SlideTable[2].BkImage = image;
    try {
        FileSizeLimit limit(8192);
        run.make();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_STREQ(error.what(), "Disk full");
    }
    const Lines& preview = run.preview.lines;
    // 11 head lines, 7 of slide 1 and the first of slide 2, named 10, make 19.
    ASSERT_EQ(preview.size(), SnippetHead + 7 + 1);
    EXPECT_EQ(preview.back(), "<param name=\"10\"            value=\"" + image + "\">");
    EXPECT_TRUE(entriesIn(run.folder.str()).empty());
}

// Permission bits stop no write of root: this runs as an unprivileged user.
TEST(PageFailureDenied, AFolderWithoutWriteRightKeepsThePreviousPage) {
    PageRun run;
    const std::string sub = run.folder.sub("read-only");
    run.workingDir = sub;
    writeFile(sub + "/Sample .htm", PreviousPage);
    ::chmod(sub.c_str(), 0555);
    run.testRunPending = true;
    run.preview.lines = {"from an earlier call"};
    // The state of run is judged inside the callback and comes out as a number; the checks after
    // it look only at the disk.
    const int outcome = runUnprivileged([&] {
        try {
            run.make();
            return 2;
        } catch (const EInOutError& error) {
            if (std::string(error.what()) != "File access denied") return 1;
            return run.preview.lines.empty() && run.testRunPending && run.timerArmed == 0 ? 0 : 3;
        }
    });
    EXPECT_EQ(outcome, 0) << "1: another error text, 2: written, 3: preview or test run touched";
    ::chmod(sub.c_str(), 0755);
    EXPECT_EQ(readFile(sub + "/Sample .htm"), PreviousPage);
    EXPECT_EQ(entriesIn(sub), Lines{"Sample .htm"});
}

}  // namespace
}  // namespace quendrix
