// SPDX-License-Identifier: MIT
// The windows build the page "Slide " when one of its fields is first reached, perhaps in
// the middle of an editor rule. Whatever the user does first, the outcome is the same as
// with the page built at the start.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edit/editor.h"
#include "editor_fixture.h"
#include "project/colors.h"

namespace quendrix {
namespace {

using fixtures::EditorSession;
using SlidePage = EditorSession::SlidePage;

struct FirstSteps {
    const char* what;
    std::function<void(EditorSession&)> run;
};

void PrintTo(const FirstSteps& steps, std::ostream* out) {
    *out << steps.what;
}

// Everything the user can see or the page writer can read.
std::vector<std::string> outcome(EditorSession& s) {
    // Reaching a slide field builds the page in the late session if the steps have not done so
    // already. This must come before the project and the fields are recorded, or an unbuilt page
    // would be compared with a built one.
    s.view.text(Field::SlideNumber);  // the user opens the page
    // Only messages are compared, not the whole call log. The constructor clears the calls made by
    // building the page early, while those of a late build stay in the log.
    std::vector<std::string> seen = s.view.callsOf("message");
    seen.push_back(fixtures::settingsLine(s.project.Settings));
    seen.push_back("current " + std::to_string(s.project.CurrentSlide));
    // Both sessions start on slide 1 and no step calls nextSlide more than once, so the first four
    // slides include those the steps work on.
    for (int number = 1; number <= 4; ++number) seen.push_back(s.slide(number));
    // The casts need the Field values to run from 0 to FieldCount - 1 without gaps. Each entry
    // starts with the control's name, so a mismatch shows which field differs; an enabled, shown,
    // unticked field with index -1 ends in |110|-1.
    for (std::size_t i = 0; i < FieldCount; ++i) {
        const fixtures::FakeField& f = s.view.at(static_cast<Field>(i));
        seen.push_back(std::string(controlName(static_cast<Field>(i))) + " " + f.text + "|" +
                       f.caption + "|" + std::to_string(f.enabled) + std::to_string(f.shown) +
                       std::to_string(f.checked) + "|" + std::to_string(f.index));
    }
    return seen;
}

class SlidePageBuiltLate : public ::testing::TestWithParam<FirstSteps> {};

TEST_P(SlidePageBuiltLate, ChangesNothingTheUserCanTell) {
    auto early = std::make_unique<EditorSession>(SlidePage::Built);
    auto late = std::make_unique<EditorSession>(SlidePage::OnFirstReach);
    for (EditorSession* s : {early.get(), late.get()}) {
        // One Yes is queued for the steps that run Reset All. Steps that ask nothing leave it
        // unused.
        s->view.answers = {true};
        GetParam().run(*s);
    }
    // The late session is the one under test and the early one supplies the expected values, so no
    // expected outcome has to be spelled out for each case.
    EXPECT_EQ(outcome(*late), outcome(*early));
}

INSTANTIATE_TEST_SUITE_P(
    FirstSteps, SlidePageBuiltLate,
    ::testing::Values(FirstSteps{"Reset All", [](EditorSession& s) { s.editor.resetAll(); }},
                      FirstSteps{"Reset All after a width",
                                 [](EditorSession& s) {
                                     s.view.enter(Field::AppletWidth, "50");
                                     s.editor.resetAll();
                                 }},
                      FirstSteps{"Reset All answered No",
                                 [](EditorSession& s) {
                                     // Drops the queued Yes; with an empty queue the question is
                                     // answered No.
                                     s.view.answers.clear();
                                     s.editor.resetAll();
                                 }},
                      FirstSteps{"Previous", [](EditorSession& s) { s.editor.previousSlide(); }},
                      FirstSteps{"a collect", [](EditorSession& s) { s.editor.collect(); }},
                      FirstSteps{"the count, then Next",
                                 [](EditorSession& s) {
                                     s.view.enter(Field::SlideCount, "5");
                                     s.editor.nextSlide();
                                 }},
                      FirstSteps{"a count the check replaces",
                                 [](EditorSession& s) { s.view.enter(Field::SlideCount, "999"); }},
                      FirstSteps{"a width the check replaces, then a collect",
                                 [](EditorSession& s) {
                                     s.view.enter(Field::AppletWidth, "abc");
                                     s.editor.collect();
                                 }},
                      FirstSteps{"the message, then a collect",
                                 [](EditorSession& s) {
                                     s.view.click(Field::NoText);
                                     s.view.enter(Field::MessageText, "hello");
                                     s.editor.collect();
                                 }},
                      FirstSteps{"a swatch, then Next",
                                 [](EditorSession& s) {
                                     // The result is dereferenced without a check, so the number
                                     // has to be one that slideColorByNumber knows.
                                     s.editor.chooseColour(*slideColorByNumber("12"));
                                     s.editor.nextSlide();
                                 }},
                      FirstSteps{"a blank count, then Next", [](EditorSession& s) {
                                     s.view.enter(Field::SlideCount, " ");
                                     // The exception is caught inside the step, so the test goes
                                     // on to compare what the failed Next left behind. Both
                                     // sessions must throw and must end in the same state.
                                     EXPECT_ANY_THROW(s.editor.nextSlide());
                                 }}));

}  // namespace
}  // namespace quendrix
