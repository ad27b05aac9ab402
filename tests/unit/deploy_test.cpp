// SPDX-License-Identifier: MIT
#include "platform/deploy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "platform/errors.h"
#include "platform/progress.h"

namespace quendrix {
namespace {

namespace fs = std::filesystem;

// Exercises deployApplet on real files: a temporary root holds a program, a previous and a working
// folder, and the tests check what ends up in them. Folders fills the first two, and its deploy()
// supplies the callback that deployApplet asks for a slide's image name, noting the slide numbers
// asked for and, when a Progress is passed, its text at that moment. The tests compare folder
// listings, file contents and these notes. The order they pin down is class files first, then the
// slide count, then the images in ascending order, so a bad count still leaves the class files in
// place.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "quendrix-deploy-XXXXXX").string();
        // mkdtemp overwrites the X's in the buffer with the name it chose, so it needs the
        // writable data() and the path is taken afterwards.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        // With an error_code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string sub(const std::string& name) const {
        // Creates missing parents as well and accepts a folder that already exists, so nested
        // names such as "previous/sub" work.
        fs::create_directories(path_ / name);
        return (path_ / name).string();
    }

private:
    fs::path path_;
};

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, not an exception; comparing with
    // non-empty text therefore also proves that the file exists.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The directory iterator gives no fixed order, so the names are sorted to compare with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
}

ino_t inodeOf(const std::string& path) {
    struct stat st {};
    // Gives 0 when stat fails.
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A program folder with both class files, a former working folder holding an image for
// each of slides 1 to 255 ("img001.gif" …), and a fresh working folder.
struct Folders {
    // Must stay the first member: the three folder paths below are initialised from it, in order
    // of declaration.
    TemporaryFolder root;
    std::string program = root.sub("program");
    std::string previous = root.sub("previous");
    std::string working = root.sub("working");
    std::map<int, std::string> images;
    std::vector<int> asked;

    Folders() {
        writeFile(program + "/quendrix1.class", "first class");
        writeFile(program + "/quendrix2.class", "second class");
        // Goes up to 255, the largest count that is left after taking a number modulo 256.
        for (int k = 1; k <= 255; ++k) {
            char name[16];
            std::snprintf(name, sizeof name, "img%03d.gif", k);
            images[k] = name;
            writeFile(previous + "/" + name, "image " + std::to_string(k));
        }
    }

    void deploy(std::string_view slideCount) { deploy(slideCount, program, previous, working); }
    void deploy(std::string_view slideCount, const std::string& programDir,
                const std::string& previousDir, const std::string& workingDir,
                Progress* progress = nullptr) {
        // The returned view points into a string owned by the images map, which outlives the call.
        // The explicit return type matters: a deduced one would be std::string, and the view would
        // then refer to a temporary. A slide number outside 1 to 255 makes at() throw.
        deployApplet({programDir, previousDir, workingDir, slideCount,
                      [this, progress](int k) -> std::string_view {
                          asked.push_back(k);
                          if (progress != nullptr) toldWhenAsked.push_back(progress->text());
                          return images.at(k);
                      }},
                     progress);
    }
    // What the progress said at the moment each slide's image was asked for.
    std::vector<std::string> toldWhenAsked;
};

// Gives an empty list for 0, as counts such as "256" need.
std::vector<int> oneTo(int n) {
    std::vector<int> numbers;
    for (int k = 1; k <= n; ++k) numbers.push_back(k);
    return numbers;
}

TEST(DeployApplet, CopiesTheClassFilesAndTheImagesOfTheCountedSlides) {
    Folders s;
    s.deploy("3");
    EXPECT_EQ(namesIn(s.working),
              (std::vector<std::string>{"img001.gif", "img002.gif", "img003.gif", "quendrix1.class",
                                        "quendrix2.class"}));
    EXPECT_EQ(readFile(s.working + "/quendrix1.class"), "first class");
    EXPECT_EQ(readFile(s.working + "/quendrix2.class"), "second class");
    EXPECT_EQ(readFile(s.working + "/img002.gif"), "image 2");
    EXPECT_EQ(s.asked, oneTo(3));
}

TEST(DeployApplet, TakesEachClassFileFromWhereItWasFound) {
    Folders s;
    const std::string share = s.root.sub("share");
    writeFile(share + "/quendrix2.class", "installed second class");
    DeploySources sources{s.program, s.previous, s.working, "1",
                          [&s](int k) -> std::string_view { return s.images.at(k); }};
    // Kept in a named string so that a view of it stays valid until deployApplet has returned.
    const std::string second = share + "/quendrix2.class";
    // The first one was found nowhere but in the program's folder.
    sources.classFiles = {std::string_view(), second};
    deployApplet(sources);
    EXPECT_EQ(readFile(s.working + "/quendrix1.class"), "first class");
    // The program folder also holds a quendrix2.class, with the text "second class", so this
    // content proves that the given path took precedence.
    EXPECT_EQ(readFile(s.working + "/quendrix2.class"), "installed second class");
    EXPECT_EQ(readFile(second), "installed second class");
}

struct CountCase {
    const char* slideCount;
    int imagesCopied;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << '"' << c.slideCount << '"';
}

class SlideCountAsByte : public ::testing::TestWithParam<CountCase> {};

// The count is reduced to one byte: "257" gives 1, "-255" gives -255 + 256 = 1, and "$102" is
// hexadecimal for 258, which gives 2. The listing always holds two files more than the images, the
// class files.
TEST_P(SlideCountAsByte, CopiesTheCountModulo256InAscendingOrder) {
    const CountCase& c = GetParam();
    Folders s;
    s.deploy(c.slideCount);
    EXPECT_EQ(s.asked, oneTo(c.imagesCopied)) << "count " << c.slideCount;
    EXPECT_EQ(namesIn(s.working).size(), static_cast<std::size_t>(c.imagesCopied) + 2);
}

INSTANTIATE_TEST_SUITE_P(Counts, SlideCountAsByte,
                         ::testing::Values(CountCase{"1", 1}, CountCase{"254", 254},
                                           CountCase{"255", 255}, CountCase{"256", 0},
                                           CountCase{"257", 1}, CountCase{"0", 0},
                                           CountCase{"-255", 1}, CountCase{"$102", 2},
                                           CountCase{" 5", 5}));

TEST(DeployApplet, SlideCountThatIsNoNumberStopsAfterTheClassFiles) {
    Folders s;
    try {
        // A trailing blank makes the text invalid, while the leading one in " 5" above is
        // accepted.
        s.deploy("12 ");
        FAIL() << "no conversion error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'12 ' is not a valid integer value");
    }
    EXPECT_EQ(namesIn(s.working), (std::vector<std::string>{"quendrix1.class", "quendrix2.class"}));
    EXPECT_TRUE(s.asked.empty());
}

// Slide 2 has lost its file and slide 3 names none, so of four slides only images 1 and 4 arrive,
// and no error leaves deployApplet.
TEST(DeployApplet, MissingSourcesAreSkippedAndTheRestGoesOn) {
    Folders s;
    fs::remove(s.program + "/quendrix1.class");
    fs::remove(s.previous + "/img002.gif");
    s.images[3] = "";  // the source is then the folder itself
    s.deploy("4");
    EXPECT_EQ(namesIn(s.working),
              (std::vector<std::string>{"img001.gif", "img004.gif", "quendrix2.class"}));
}

TEST(DeployApplet, SameFolderAsBeforeLeavesEveryFileAsItWas) {
    Folders s;
    const ino_t before = inodeOf(s.previous + "/img001.gif");
    s.deploy("254", s.program, s.previous, s.previous);
    EXPECT_EQ(readFile(s.previous + "/img001.gif"), "image 1");
    EXPECT_EQ(readFile(s.previous + "/img254.gif"), "image 254");
    // An unchanged inode shows that the file itself was left in place, not replaced by a new one
    // with equal content.
    EXPECT_EQ(inodeOf(s.previous + "/img001.gif"), before);
    EXPECT_EQ(namesIn(s.previous).size(), 257u);  // 255 images and the two class files
}

// The same folder again looks at no image (each would be copied onto itself) but still
// brings the class files and still reads the count.
TEST(DeployApplet, SameFolderAgainSkipsTheImagesButNotTheClassFiles) {
    Folders s;
    s.deploy("254", s.program, s.previous, s.previous);
    EXPECT_TRUE(s.asked.empty());
    EXPECT_EQ(readFile(s.previous + "/quendrix1.class"), "first class");
    EXPECT_EQ(readFile(s.previous + "/quendrix2.class"), "second class");
    // The empty count throws even though no image would be copied, and the class files have
    // arrived by then.
    EXPECT_THROW(s.deploy("", s.program, s.working, s.working), EConvertError);
    EXPECT_EQ(namesIn(s.working), (std::vector<std::string>{"quendrix1.class", "quendrix2.class"}));
}

// A killed copy's leftover in the new working folder goes when images are copied there.
TEST(DeployApplet, RemovesStaleTemporariesOfTheWorkingFolder) {
    Folders s;
    writeFile(s.working + "/.~quendrix.deadbeef.tmp", "left by a killed copy");
    s.deploy("1");
    EXPECT_EQ(namesIn(s.working),
              (std::vector<std::string>{"img001.gif", "quendrix1.class", "quendrix2.class"}));
}

TEST(DeployApplet, ProgramFolderAsWorkingFolderKeepsTheClassFiles) {
    Folders s;
    // Source and destination of the class files are the same here; they must neither be emptied
    // nor leave an extra file behind.
    s.deploy("1", s.program, s.program, s.program);
    EXPECT_EQ(readFile(s.program + "/quendrix1.class"), "first class");
    EXPECT_EQ(readFile(s.program + "/quendrix2.class"), "second class");
    EXPECT_EQ(namesIn(s.program), (std::vector<std::string>{"quendrix1.class", "quendrix2.class"}));
}

TEST(DeployApplet, ImageNamesAreJoinedUnchanged) {
    Folders s;
    // Both subfolders exist before the run, so the test depends on nothing but the joining of
    // folder and name.
    s.root.sub("previous/sub");
    s.root.sub("working/sub");
    writeFile(s.previous + "/sub/a b.gif", "in a folder");
    s.images[1] = "sub/a b.gif";
    s.deploy("1");
    EXPECT_EQ(readFile(s.working + "/sub/a b.gif"), "in a folder");
}

// Each image is named in the progress before it is copied, counted against the slides counted;
// the class files come first, and a count that fails leaves them as the last report.
TEST(DeployApplet, TellsWhichPictureOfHowManyIsUnderWay) {
    {
        Folders s;
        Progress progress;
        s.deploy("3", s.program, s.previous, s.working, &progress);
        // The texts were taken inside the callback, so the report for a slide has to be made
        // before its image name is asked for.
        EXPECT_EQ(s.toldWhenAsked, (std::vector<std::string>{"1 of 3 pictures", "2 of 3 pictures",
                                                             "3 of 3 pictures"}));
    }
    {
        Folders s;
        Progress progress;
        s.deploy("1", s.program, s.previous, s.working, &progress);
        // A total of one takes the singular.
        EXPECT_EQ(s.toldWhenAsked, std::vector<std::string>{"1 of 1 picture"});
    }
    {
        Folders s;
        Progress progress;
        EXPECT_THROW(s.deploy("x", s.program, s.previous, s.working, &progress), EConvertError);
        EXPECT_EQ(progress.text(), "2 of 2 class files");
    }
    {
        Folders s;
        Progress progress;
        s.deploy("254", s.program, s.previous, s.previous, &progress);
        EXPECT_EQ(progress.text(), "2 of 2 class files");  // no image to copy onto itself
    }
}

}  // namespace
}  // namespace quendrix
