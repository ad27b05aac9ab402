// SPDX-License-Identifier: MIT
// Open Page in the editor: the page read back is shown from slide 1, every field holds
// the page's value, and Make HTML then writes the page that was read, byte for byte, also
// when the editor held another show before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "editor_fixture.h"
#include "reader_fixture.h"

namespace quendrix {
namespace {

using namespace quendrix::fixtures;

// Make HTML as the main window runs it over the editor.
std::string makePageFrom(EditorSession& session, bool playerScript) {
    // The callbacks below capture the folder and the session by reference, so the context must not
    // outlive this function. The file is read back while the folder is still in scope.
    TempFolder folder;
    RecordingPreview preview;
    bool pending = false;
    PageWriterContext context{session.project,
                              [&session] { session.editor.collect(); },
                              [&folder] { return folder.str(); },
                              [&session] { return session.view.at(Field::Alignment).index; },
                              pending,
                              [] {}};
    context.playerScript = playerScript;
    MakeHtml(preview, context);
    // The path is worked out after MakeHtml because the collect callback can store the title field
    // in Settings.PageTitle, and the title goes into the path. Taken earlier, it could still be
    // the path for the former title.
    return readFile(pageFilePath(folder.str(), session.project.Settings.PageTitle));
}

OpenedPage read(const std::string& page) {
    PageReadResult result = readPage(page);
    // A refusal is reported with its line and reason, but ADD_FAILURE does not leave the function.
    // The std::get below then throws std::bad_variant_access, which ends the test.
    if (const auto* error = std::get_if<PageReadError>(&result))
        ADD_FAILURE() << "refused: line " << error->line << ": " << error->what;
    return std::get<OpenedPage>(std::move(result));
}

// Another show in the editor: five slides, slide 3 shown with its own values.
void editAnotherShow(EditorSession& session) {
    // The count goes up to 5 before the two nextSlide calls, which take the editor from slide 1 to
    // slide 3. The session passed in must therefore still be on slide 1.
    session.view.enter(Field::SlideCount, "5");
    session.view.enter(Field::AppletWidth, "640");
    session.view.enter(Field::PageTitle, "Old show");
    session.view.click(Field::NoText);
    session.view.enter(Field::MessageText, "old text");
    session.chooseAlignment(1);
    session.editor.nextSlide();
    session.editor.nextSlide();
    // The effect comes before the parameters because it decides which parameter fields are
    // enabled. The loop types 77 only into those.
    session.chooseEffect(15);
    for (std::size_t i = 0; i < ParamCount; ++i)
        if (session.view.at(paramField(i)).enabled) session.view.enter(paramField(i), "77");
    session.view.enter(Field::FrameCount, "9");
    // Stored directly in slide 3 of the project instead of being typed, so the slide table itself
    // also holds old data that opening a page has to replace.
    session.project.currentSlide().BkImage = "old.jpg";
}

struct OpenCase {
    const char* name;
    std::function<void(PageRun&)> page;
    bool playerScript;
    // When true, editAnotherShow runs first, so a leftover value that reaches the written page
    // breaks the comparison.
    bool editedBefore;
};

void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}

class OpenPage : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenPage, MakeHtmlThenWritesThePageThatWasRead) {
    const std::string page = writtenPage(GetParam().page, GetParam().playerScript);
    const OpenedPage opened = read(page);
    // In the cases without an earlier show nothing touches a slide field before showOpenedPage, so
    // the slide panel can be built in the middle of opening the page.
    EditorSession session(EditorSession::SlidePage::OnFirstReach);
    if (GetParam().editedBefore) editAnotherShow(session);
    session.editor.showOpenedPage(opened);
    EXPECT_EQ(session.project.CurrentSlide, 1);
    EXPECT_EQ(session.view.at(Field::SlideNumber).caption, "1");
    // The call log is cleared by the constructor and not again here, so this covers the earlier
    // edits as well as the opening.
    EXPECT_EQ(session.view.callsOf("message"), std::vector<std::string>{});
    // The flag comes from the page as read, not from the test parameter, so the reader has to
    // recover it too.
    EXPECT_EQ(makePageFrom(session, opened.playerScript), page);
}

void fortySlides(PageRun& r) {
    r.fields.A_numSlides_box = "40";
    r.fields.A_width_box = "480";
    r.fields.html_title = "Tom & \"Jerry\" \xCE\xA9 caf\xC3\xA9";
    r.fields.No_Text_Check = false;
    r.fields.A_text = "<Welcome> & \xE2\x82\xAC \xF0\x9F\x98\x80";
    r.fields.scroll_speedBox = "-12";
    r.fields.S_effectType = 0;
    r.fields.S_param = {"3", "250", "1000", "7", "32767"};
    r.project.Settings.FontColor = "Yellow";
    r.project.Settings.FontStyle = "1";
    r.project.Settings.FontSize = "30";
    r.project.SlideTable[1].BkImage = "first & \"one\".jpg";
    // Slide 1 is filled above, so the loop starts at 2. The remainders keep effects in 0 to 18 and
    // colours in 1 to 16, and every effect occurs: slide 18 gets 18, slide 19 gets 0, slide 20
    // gets 1. Slide 40 has effect 2, colour 9, delay 400 and parameters 40, 960, 0, 1000 and
    // 32767.
    for (int n = 2; n <= 40; ++n) {
        TSlide& s = r.project.SlideTable[n];
        s.Effect = std::to_string(n % 19);
        s.Frames = std::to_string(n);
        s.FrameDelay = std::to_string(n * 10);
        s.Color = std::to_string(1 + n % 16);
        s.BkImage = "bild" + std::to_string(n) + "\xC3\xA4.gif";
        s.Params = {std::to_string(n), std::to_string(1000 - n), "0", "1000", "32767"};
    }
    r.project.Settings.Alignment = "right";
    r.alignment = 1;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, OpenPage,
    ::testing::Values(OpenCase{"fresh", [](PageRun&) {}, false, false},
                      OpenCase{"fresh_over_another_show", [](PageRun&) {}, false, true},
                      OpenCase{"forty_slides_every_effect_player", fortySlides, true, false},
                      OpenCase{"forty_slides_over_another_show", fortySlides, true, true},
                      OpenCase{"numbers_as_the_fields_keep_them",
                               [](PageRun& r) {
                                   // Number texts with leading blanks, signs, a $ prefix, leading
                                   // zeros or no digits at all. The pages are compared as bytes,
                                   // so such a text must not be tidied on its way back through the
                                   // fields, for instance from 007 to 7.
                                   r.fields.A_width_box = " 12";
                                   r.fields.A_height_box = "$3E8";
                                   r.fields.A_numSlides_box = " 2";
                                   r.fields.A_slideRate_box = "+5";
                                   r.fields.No_Text_Check = false;
                                   r.fields.A_text = "x";
                                   r.fields.scroll_speedBox = "-";
                                   r.fields.S_param = {"007", " ", "", "", ""};
                                   r.project.SlideTable[1].Frames = " 5";
                                   r.project.SlideTable[1].FrameDelay = " ";
                                   r.project.SlideTable[2].Frames = "$10";
                               },
                               false, true},
                      OpenCase{"no_text_with_a_speed",
                               [](PageRun& r) { r.project.Settings.ScrollSpeed = "-999"; }, false,
                               true},
                      OpenCase{"one_slide_of_254",
                               [](PageRun& r) {
                                   // Only the last slide gets its own image and effect, so a
                                   // reader or editor that stops short of slide 254 loses them.
                                   r.fields.A_numSlides_box = "254";
                                   r.project.SlideTable[254].BkImage = "last.jpg";
                                   r.project.SlideTable[254].Effect = "18";
                               },
                               false, true}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST(OpenPageFields, ShowTheSettingsAndSlide1AsThePageHasThem) {
    const OpenedPage opened = read(writtenPage(fortySlides));
    EditorSession session;
    // The old show differs in count, width and title (5, 640, Old show), so a field that opening
    // leaves untouched fails its check below.
    editAnotherShow(session);
    session.editor.showOpenedPage(opened);
    const auto text = [&session](Field field) { return session.view.at(field).text; };
    EXPECT_EQ(text(Field::SlideCount), "40");
    EXPECT_EQ(text(Field::AppletWidth), "480");
    EXPECT_EQ(text(Field::PageTitle), "Tom & \"Jerry\" \xCE\xA9 caf\xC3\xA9");
    EXPECT_FALSE(session.view.at(Field::NoText).checked);
    EXPECT_EQ(text(Field::MessageText), "<Welcome> & \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(text(Field::ScrollSpeed), "-12");
    EXPECT_EQ(session.view.at(Field::Alignment).index, 1);
    EXPECT_EQ(session.view.at(Field::Effect).index, 0);
    EXPECT_EQ(text(Field::BackgroundImage), "first & \"one\".jpg");
    EXPECT_EQ(text(Field::Param1), "3");
    // Every parameter field holds slide 1's own value, those the effect does not use too.
    for (std::size_t i = 0; i < ParamCount; ++i)
        EXPECT_EQ(text(paramField(i)), opened.project.SlideTable[1].Params[i]);
    EXPECT_EQ(session.project.Settings.FontColor, "Yellow");
    // Slide 3 of the former show is the page's slide 3 now.
    EXPECT_EQ(session.slide(3), slideLine(opened.project.SlideTable[3]));
    // The page's message is held by the project as it is by the field.
    EXPECT_EQ(session.project.Settings.Message, text(Field::MessageText));
}

TEST(OpenPageFields, ASnippetWithoutATitleKeepsTheTitleField) {
    OpenedPage opened = read(writtenPage([](PageRun& r) { r.fields.html_title = "Kept?"; }));
    // Turns the page just read into one without a title. The stored title is cleared as well, so
    // copying it regardless of hasTitle would blank the field.
    opened.hasTitle = false;
    opened.project.Settings.PageTitle.clear();
    EditorSession session;
    session.view.enter(Field::PageTitle, "My own title");
    session.editor.showOpenedPage(opened);
    EXPECT_EQ(session.view.at(Field::PageTitle).text, "My own title");
    // The project has to take the title from the field, not the empty one that came with the
    // opened page.
    EXPECT_EQ(session.project.Settings.PageTitle, "My own title");
}

}  // namespace
}  // namespace quendrix
