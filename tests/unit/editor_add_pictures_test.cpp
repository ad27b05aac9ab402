// SPDX-License-Identifier: MIT
// Add Pictures: each picture a slide after the last, copied into the working folder; the
// limit of slides, a missing file and the fields collected before the count changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixtures.h"
#include "edit/editor.h"
#include "editor_fixture.h"
#include "platform/errors.h"

namespace quendrix {
namespace {

using fixtures::EditorSession;
using fixtures::readFile;
using fixtures::TempFolder;
using fixtures::writeFile;

// Runs the editor's addPictures against fake controls and two temporary folders, one with the
// pictures to add and one as working folder. A test usually sets a slide count through the view,
// makes numbered picture files and adds them. It then compares three places that must agree: the
// slide table, the count both stored and shown, and the files in the working folder. The failure
// tests check how far these had got when the error came: pictures before the bad one stay added,
// and an unusable count changes nothing.
class AddPictures : public ::testing::Test {
protected:
    EditorSession s;
    TempFolder pictures;
    TempFolder working;

    // Pictures named name1.png ... in the pictures folder, each holding its own name.
    std::vector<std::string> make(int count, const std::string& name = "p") {
        std::vector<std::string> paths;
        for (int i = 1; i <= count; ++i) {
            const std::string path = pictures.file(name + std::to_string(i) + ".png");
            // The content carries the picture's number, so a copy stored under the wrong name
            // shows up when it is read back.
            writeFile(path, "picture " + std::to_string(i));
            paths.push_back(path);
        }
        return paths;
    }
    // The count stored and shown, as a user would set it and the next collect take it.
    void startWithSlides(int count) {
        // Entering the text runs the field's rule, and collect() then moves it into the project.
        // The recorded calls are cleared last, so that tests see just those made by addPictures.
        s.view.enter(Field::SlideCount, std::to_string(count));
        s.editor.collect();
        s.view.calls.clear();
    }
};

TEST_F(AddPictures, EachPictureIsANewSlideAfterTheLastAndACopyInTheWorkingFolder) {
    startWithSlides(2);
    // Marks the last existing slide, which must keep its image when new ones are put after it.
    s.project.SlideTable[2].BkImage = "kept.png";
    const PicturesAdded result = s.editor.addPictures(make(3), working.str());

    EXPECT_EQ(result.added, 3);
    EXPECT_EQ(result.leftOut, 0);
    EXPECT_EQ(s.project.Settings.SlideCount, "5");
    EXPECT_EQ(s.view.at(Field::SlideCount).text, "5");
    EXPECT_EQ(s.project.SlideTable[2].BkImage, "kept.png");
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "p" + std::to_string(i) + ".png";
        // SlideTable is indexed by slide number from 1: with two slides there already, p1.png goes
        // to entry 3 and p3.png to entry 5.
        EXPECT_EQ(s.project.SlideTable[2 + i].BkImage, name);
        EXPECT_EQ(readFile(working.file(name)), "picture " + std::to_string(i));
    }
    EXPECT_EQ(s.project.SlideTable[6].BkImage, "");
    // The slide shown stays the one the user was on, and no message is shown.
    EXPECT_EQ(s.project.CurrentSlide, 1);
    EXPECT_TRUE(s.view.callsOf("message").empty());
}

TEST_F(AddPictures, WhatWasTypedIsCollectedBeforeTheCountChangeShowsTheSlideAgain) {
    // The first effect uses parameters 1 and 2; a value typed is held only by its field.
    s.view.enter(Field::Param1, "7");
    s.editor.addPictures(make(1), working.str());
    EXPECT_EQ(s.view.at(Field::Param1).text, "7");
    EXPECT_EQ(s.project.SlideTable[1].Params[0], "7");
    EXPECT_EQ(s.project.Settings.SlideCount, "2");
}

// Starting slides, pictures offered, pictures expected to be added, and the expected message.
struct LimitCase {
    const char* name;
    int slides;
    int pictures;
    int added;
    const char* message;  // nullptr: none
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

class AddPicturesLimit : public AddPictures, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(AddPicturesLimit, PastTheMostSlidesTheRestIsLeftOutWithAMessage) {
    const LimitCase& c = GetParam();
    startWithSlides(c.slides);
    const std::vector<std::string> paths = make(c.pictures);
    const PicturesAdded result = s.editor.addPictures(paths, working.str());

    EXPECT_EQ(result.added, c.added);
    EXPECT_EQ(result.leftOut, c.pictures - c.added);
    // For 250 slides and 5 pictures, 4 are added: the last slide is 254, it holds p4.png, and one
    // picture is left out.
    const int last = c.slides + c.added;
    EXPECT_EQ(s.project.Settings.SlideCount, std::to_string(last));
    EXPECT_EQ(s.view.at(Field::SlideCount).text, std::to_string(last));
    if (c.added > 0) {
        EXPECT_EQ(s.project.SlideTable[last].BkImage, "p" + std::to_string(c.added) + ".png");
    }
    // Nothing is copied for a picture left out.
    EXPECT_EQ(fixtures::entriesIn(working.str()).size(), static_cast<std::size_t>(c.added));
    const auto messages = s.view.callsOf("message");
    if (c.message) {
        // An assertion that ends the test, because front() on an empty list would be undefined.
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_EQ(messages.front(), std::string("message \"") + c.message + "\"");
    } else {
        EXPECT_TRUE(messages.empty());
    }
}

// The room left is 254 minus the slides present: one slide leaves 253 places, so 260 pictures
// leave 7 out. A full applet adds none and still shows the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddPicturesLimit,
    ::testing::Values(LimitCase{"up_to_the_last_slide", 250, 4, 4, nullptr},
                      LimitCase{"one_past", 250, 5, 4,
                                "An applet holds at most 254 slides: 1 picture was not added"},
                      LimitCase{"from_one_slide_260_pictures", 1, 260, 253,
                                "An applet holds at most 254 slides: 7 pictures were not added"},
                      LimitCase{"already_full", 254, 2, 0,
                                "An applet holds at most 254 slides: 2 pictures were not added"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddPictures, AMissingFileEndsTheCommandAfterThePicturesBeforeIt) {
    std::vector<std::string> paths = make(3);
    // The second of three is missing, so p1.png is added and p3.png is never reached.
    paths[1] = pictures.file("gone.png");
    try {
        s.editor.addPictures(paths, working.str());
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(std::string(error.what()), "File not found");
    }
    // The count takes in p1.png although the command ended with an exception; otherwise that slide
    // would be filled but not counted.
    EXPECT_EQ(s.project.Settings.SlideCount, "2");
    EXPECT_EQ(s.view.at(Field::SlideCount).text, "2");
    EXPECT_EQ(s.project.SlideTable[2].BkImage, "p1.png");
    EXPECT_EQ(s.project.SlideTable[3].BkImage, "");
    EXPECT_EQ(fixtures::entriesIn(working.str()), std::vector<std::string>{"p1.png"});
}

TEST_F(AddPictures, AFolderIsNoPicture) {
    // The path exists and ends in .png, so neither a check for existence nor one of the name would
    // refuse it.
    EXPECT_THROW(s.editor.addPictures({pictures.sub("folder.png")}, working.str()), EInOutError);
    EXPECT_EQ(s.project.Settings.SlideCount, "1");
    // No field was rewritten, the count included.
    EXPECT_TRUE(s.view.callsOf("setText").empty());
}

TEST_F(AddPictures, ACountThatIsNoNumberStopsBeforeAnythingIsCopied) {
    // A single blank passes the field's range rule without a message, so it is the conversion
    // inside addPictures that has to stop it.
    s.view.enter(Field::SlideCount, " ");
    EXPECT_THROW(s.editor.addPictures(make(2), working.str()), EConvertError);
    EXPECT_TRUE(fixtures::entriesIn(working.str()).empty());
    EXPECT_EQ(s.project.SlideTable[2].BkImage, "");
}

TEST_F(AddPictures, APictureAlreadyInTheWorkingFolderStaysIntactAndALineBreakBecomesABlank) {
    // The file's source and destination are one and the same, so a copy that emptied its target
    // first would lose the content.
    const std::string inside = working.file("here.png");
    writeFile(inside, "already here");
    const std::string broken = pictures.file("two\nlines.png");
    writeFile(broken, "broken name");
    s.editor.addPictures({inside, broken}, working.str());
    EXPECT_EQ(readFile(inside), "already here");
    EXPECT_EQ(s.project.SlideTable[2].BkImage, "here.png");
    // The blank replaces the line break both in the stored name and in the name of the copy, so
    // the slide still finds its file.
    EXPECT_EQ(s.project.SlideTable[3].BkImage, "two lines.png");
    EXPECT_EQ(readFile(working.file("two lines.png")), "broken name");
}

// One picture takes "picture was", larger numbers "pictures were".
TEST(PicturesLeftOutMessage, CountsInWords) {
    EXPECT_EQ(picturesLeftOutMessage(1),
              "An applet holds at most 254 slides: 1 picture was not added");
    EXPECT_EQ(picturesLeftOutMessage(6),
              "An applet holds at most 254 slides: 6 pictures were not added");
}

}  // namespace
}  // namespace quendrix
