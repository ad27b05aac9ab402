// SPDX-License-Identifier: MIT
#include "platform/file_ops.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core_fixtures.h"
#include "platform/errors.h"

namespace quendrix {
namespace {

using namespace quendrix::fixtures;
using namespace std::string_literals;

// The s suffix keeps all 30 bytes. Built from a plain literal, the string would end at the
// embedded NUL. The CR LF pair and the NUL expose a copy that treats the data as text.
const std::string Image = "GIF89a image bytes\r\n\0 and more"s;

// Puts a file's modification time an hour back, so that any write would show.
void ageFile(const std::string& path) {
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second sets the
    // modification time.
    timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Source and destination sit in separate subfolders, so a listing of the destination folder shows
// exactly what a copy left there, including a stray temporary file.
class CopyFile : public ::testing::Test {
protected:
    CopyFile() {
        source = folder.sub("from") + "/slide.gif";
        destinationFolder = folder.sub("to");
        destination = destinationFolder + "/slide.gif";
        writeFile(source, Image);
    }
    TempFolder folder;
    std::string source, destinationFolder, destination;
};

TEST_F(CopyFile, CopiesIntoAnEmptyFolder) {
    EXPECT_TRUE(CopyFileQuietly(source, destination));
    EXPECT_EQ(readFile(destination), Image);
    EXPECT_EQ(entriesIn(destinationFolder), std::vector<std::string>{"slide.gif"});
}

TEST_F(CopyFile, ReplacesADifferentDestination) {
    // The old contents are shorter than the image, of equal size, and much longer. The equal size
    // defeats a check by size alone, and the long one would leave a tail of 'l' behind if the file
    // were overwritten without being cut.
    for (const std::string& old :
         {std::string("shorter"), std::string(Image.size(), '?'), std::string(100000, 'l')}) {
        writeFile(destination, old);
        EXPECT_TRUE(CopyFileQuietly(source, destination));
        EXPECT_EQ(readFile(destination), Image);
    }
    EXPECT_EQ(entriesIn(destinationFolder), std::vector<std::string>{"slide.gif"});
}

TEST_F(CopyFile, CopiesALargeFileWhole) {
    // The extra 17 bytes keep the size off any power-of-two buffer boundary, so the copy has to
    // handle a short last piece.
    std::string big(3 * 1024 * 1024 + 17, '\0');
    // The pattern repeats every 251 bytes, a prime, so it never lines up with a power-of-two
    // buffer. A piece that was skipped, repeated or swapped would therefore change the contents.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
    writeFile(source, big);
    EXPECT_TRUE(CopyFileQuietly(source, destination));
    EXPECT_EQ(readFile(destination), big);
}

TEST_F(CopyFile, LeavesAnIdenticalDestinationUntouched) {
    writeFile(destination, Image);
    ageFile(destination);
    // The two checks complement each other: a new inode would reveal a replacement by renaming,
    // and a newer modification time would reveal a write in place.
    const struct stat before = statOf(destination);
    EXPECT_TRUE(CopyFileQuietly(source, destination));
    const struct stat after = statOf(destination);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(readFile(destination), Image);
}

// A destination of the source's size is compared piece by piece: only one whose every byte
// matches is left as it is, whichever piece holds the difference.
TEST_F(CopyFile, ComparesADestinationOfTheSameSizeToItsLastByte) {
    std::string bytes(100 * 1024 + 3, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 253);
    writeFile(source, bytes);
    // For 102403 bytes the changed positions are 0, 51201 and 102402, that is the first byte, one
    // in the middle and the last, which falls in the short final piece.
    for (const std::size_t changed : {std::size_t{0}, bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(changed);
        std::string other = bytes;
        // Flipping one bit guarantees a different byte whatever the pattern holds there, while the
        // size stays equal.
        other[changed] = static_cast<char>(other[changed] ^ 1);
        writeFile(destination, other);
        ASSERT_TRUE(CopyFileQuietly(source, destination));
        EXPECT_EQ(readFile(destination), bytes);
    }
    // The counterpart to the loop: with every byte equal, the same multi-piece file must be
    // neither replaced nor rewritten.
    writeFile(destination, bytes);
    ageFile(destination);
    const struct stat before = statOf(destination);
    EXPECT_TRUE(CopyFileQuietly(source, destination));
    EXPECT_EQ(statOf(destination).st_ino, before.st_ino);
    EXPECT_EQ(statOf(destination).st_mtim.tv_sec, before.st_mtim.tv_sec);
}

// A copy onto the source itself, whatever the path looks like, must not empty it.
struct SameFileCase {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing. It is called
    // after the source has been written, which the hard link case needs.
    std::string (*destination)(const std::string& source);
};

void PrintTo(const SameFileCase& c, std::ostream* out) {
    *out << c.what;
}

class CopyOntoItself : public ::testing::TestWithParam<SameFileCase> {};

TEST_P(CopyOntoItself, LeavesTheFileIntact) {
    TempFolder folder;
    const std::string source = folder.sub("dir") + "/slide.gif";
    writeFile(source, Image);
    ageFile(source);
    const std::string destination = GetParam().destination(source);
    const struct stat before = statOf(source);
    // The result is deliberately not checked; what counts is that the contents, inode and
    // modification time of the source survive.
    CopyFileQuietly(source, destination);
    EXPECT_EQ(readFile(source), Image);
    EXPECT_EQ(readFile(destination), Image);
    const struct stat after = statOf(source);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    // The hard link case adds link.gif to the folder, so two entries are expected there and one
    // for the other spellings. Anything more would be a leftover of the copy.
    EXPECT_EQ(entriesIn(folder.file("dir")).size(),
              fs::exists(folder.file("dir/link.gif")) ? 2u : 1u);
}

// Each destination differs from the source as text, except for the first, yet reaches the same
// file. Comparing path strings would therefore miss most of these cases.
INSTANTIATE_TEST_SUITE_P(
    Spellings, CopyOntoItself,
    ::testing::Values(SameFileCase{"same path", [](const std::string& s) { return s; }},
                      SameFileCase{"dot segment",
                                   [](const std::string& s) {
                                       return fs::path(s).parent_path().string() + "/./slide.gif";
                                   }},
                      SameFileCase{"doubled separator",
                                   [](const std::string& s) {
                                       return fs::path(s).parent_path().string() + "//slide.gif";
                                   }},
                      SameFileCase{"parent segment",
                                   [](const std::string& s) {
                                       return fs::path(s).parent_path().string() +
                                              "/../dir/slide.gif";
                                   }},
                      SameFileCase{"hard link", [](const std::string& s) {
                                       std::string link =
                                           fs::path(s).parent_path().string() + "/link.gif";
                                       // A hard link is a second real name for the same inode, so
                                       // even fully resolved paths differ here.
                                       fs::create_hard_link(s, link);
                                       return link;
                                   }}));

struct SkippedCase {
    const char* what;
    // Prepares the case in the folder and gives source and destination.
    std::pair<std::string, std::string> (*prepare)(const TempFolder&);
    // What the reporting copy raises.
    const char* reported;
};

void PrintTo(const SkippedCase& c, std::ostream* out) {
    *out << c.what;
}

class CopySkipped : public ::testing::TestWithParam<SkippedCase> {};

TEST_P(CopySkipped, RaisesNothingAndChangesNothing) {
    TempFolder folder;
    writeFile(folder.file("kept.gif"), "previous");
    const auto [source, destination] = GetParam().prepare(folder);
    // Recorded after prepare, because that step may add files of its own. The descriptor count
    // shows whether a failure path leaves a file open.
    const auto before = entriesIn(folder.str());
    const std::size_t descriptors = openFileDescriptors();
    // Starts as true so that the later check passes only if the call really returned false.
    bool copied = true;
    EXPECT_NO_THROW(copied = CopyFileQuietly(source, destination));
    EXPECT_FALSE(copied);
    EXPECT_EQ(openFileDescriptors(), descriptors);
    EXPECT_EQ(entriesIn(folder.str()), before);
    EXPECT_EQ(readFile(folder.file("kept.gif")), "previous");
}

// The same failures through the reporting variant. A failure to throw is recorded with
// ADD_FAILURE, which does not end the test, so the checks on descriptors and files still run.
TEST_P(CopySkipped, ReportedRaisesTheRuntimeTextAndChangesNothing) {
    TempFolder folder;
    writeFile(folder.file("kept.gif"), "previous");
    const auto [source, destination] = GetParam().prepare(folder);
    const auto before = entriesIn(folder.str());
    const std::size_t descriptors = openFileDescriptors();
    try {
        CopyFileReporting(source, destination);
        ADD_FAILURE() << "nothing raised";
    } catch (const EInOutError& error) {
        EXPECT_STREQ(error.what(), GetParam().reported);
    }
    EXPECT_EQ(openFileDescriptors(), descriptors);
    EXPECT_EQ(entriesIn(folder.str()), before);
    EXPECT_EQ(readFile(folder.file("kept.gif")), "previous");
}

// A name that leads nowhere, on either side, is reported as "Invalid filename". A path that exists
// but is a folder, or a place that refuses writing, gives "File access denied".
INSTANTIATE_TEST_SUITE_P(
    Failures, CopySkipped,
    ::testing::Values(
        SkippedCase{"missing source",
                    [](const TempFolder& f) {
                        return std::pair{f.file("missing.gif"), f.file("kept.gif")};
                    },
                    "Invalid filename"},
        SkippedCase{"missing source, no destination",
                    [](const TempFolder& f) {
                        // Nothing exists at the destination here, so the unchanged listing proves
                        // that new.gif is not created before the source turns out to be missing.
                        return std::pair{f.file("missing.gif"), f.file("new.gif")};
                    },
                    "Invalid filename"},
        SkippedCase{"empty source name",
                    [](const TempFolder& f) {
                        return std::pair{std::string(), f.file("kept.gif")};
                    },
                    "Invalid filename"},
        SkippedCase{"source a folder",
                    [](const TempFolder& f) {
                        return std::pair{f.sub("folder"), f.file("new.gif")};
                    },
                    "File access denied"},
        SkippedCase{"destination a folder",
                    [](const TempFolder& f) {
                        writeFile(f.file("image.gif"), Image);
                        return std::pair{f.file("image.gif"), f.sub("folder")};
                    },
                    "File access denied"},
        SkippedCase{"destination folder missing",
                    [](const TempFolder& f) {
                        writeFile(f.file("image.gif"), Image);
                        return std::pair{f.file("image.gif"), f.file("missing") + "/image.gif"};
                    },
                    "Invalid filename"},
        SkippedCase{"destination on a read-only file system",
                    [](const TempFolder& f) {
                        writeFile(f.file("image.gif"), Image);
                        // This path relies on the Linux /sys mount, which refuses new files even
                        // to root. It lies outside the temporary folder, so the listing does not
                        // cover it.
                        return std::pair{f.file("image.gif"), std::string("/sys/image.gif")};
                    },
                    "File access denied"}));

struct DeniedCopy {
    const char* what;
    mode_t folderMode;
    mode_t destinationMode;
};

void PrintTo(const DeniedCopy& c, std::ostream* out) {
    *out << c.what;
}

class CopyDenied : public ::testing::TestWithParam<DeniedCopy> {};

// The files are written first and the modes restricted afterwards, since the setup itself needs
// write access to both.
TEST_P(CopyDenied, SkipsAnUnwritableDestination) {
    TempFolder folder;
    const std::string source = folder.file("slide.gif");
    writeFile(source, Image);
    ::chmod(source.c_str(), 0644);
    const std::string sub = folder.sub("to");
    const std::string destination = sub + "/slide.gif";
    writeFile(destination, "previous");
    ::chmod(destination.c_str(), GetParam().destinationMode);
    ::chmod(sub.c_str(), GetParam().folderMode);
    // Root ignores permission bits, so the copy has to run without privileges for the modes to
    // matter. The lambda turns the result into a number: 0 for skipped, 1 for copied.
    const int outcome =
        runUnprivileged([&] { return CopyFileQuietly(source, destination) ? 1 : 0; });
    EXPECT_EQ(outcome, 0) << "1: reported as copied";
    ::chmod(sub.c_str(), 0755);
    EXPECT_EQ(readFile(destination), "previous");
    EXPECT_EQ(entriesIn(sub), std::vector<std::string>{"slide.gif"});
}

// The modes separate two obstacles. With 0555 on the folder, the file is writable but no new name
// can be made beside it. With 0777 on the folder and 0444 on the file, a rename over the file
// would succeed, so the copy must respect the mode of the file itself.
INSTANTIATE_TEST_SUITE_P(Permissions, CopyDenied,
                         ::testing::Values(DeniedCopy{"read-only folder", 0555, 0666},
                                           DeniedCopy{"read-only file", 0777, 0444}));

TEST_F(CopyFile, AFullDiskLeavesThePreviousDestinationAndNoTruncatedFile) {
    writeFile(source, std::string(64 * 1024, 's'));
    writeFile(destination, "previous");
    bool copied = true;
    {
        // The limit of 1000 bytes is far below the 65536 of the source, so the write breaks off
        // partway. The inner block ends the limit before the results are checked.
        FileSizeLimit limit(1000);
        copied = CopyFileQuietly(source, destination);
    }
    EXPECT_FALSE(copied);
    EXPECT_EQ(readFile(destination), "previous");
    EXPECT_EQ(entriesIn(destinationFolder), std::vector<std::string>{"slide.gif"});
}

// 251 letters and ".gif" make 255 bytes, the usual limit for one name on Linux. A temporary name
// formed by adding a suffix to the destination name would be too long and make the copy fail.
TEST_F(CopyFile, CopiesToTheLongestNameTheFolderAllows) {
    const std::string name = std::string(251, 'i') + ".gif";
    ASSERT_EQ(name.size(), 255u);
    EXPECT_TRUE(CopyFileQuietly(source, destinationFolder + "/" + name));
    EXPECT_EQ(readFile(destinationFolder + "/" + name), Image);
    EXPECT_EQ(entriesIn(destinationFolder), std::vector<std::string>{name});
}

TEST_F(CopyFile, ANewCopyTakesTheSourcesPermissions) {
    ::chmod(source.c_str(), 0640);
    ASSERT_TRUE(CopyFileQuietly(source, destination));
    // The mask drops the file type bits. 0640 differs from the 0644 that a new file gets under the
    // common umask of 022, so default permissions would not pass.
    EXPECT_EQ(statOf(destination).st_mode & 0777, 0640u);
}

class MakeFolder : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(MakeFolder, CreatesTheFolder) {
    CreateDirectory(folder.file("pages"));
    EXPECT_TRUE(fs::is_directory(folder.file("pages")));
}

struct FolderFailure {
    const char* what;
    // May create an obstacle in the folder before it returns the path to try.
    std::string (*path)(const TempFolder&);
    const char* text;
};

void PrintTo(const FolderFailure& c, std::ostream* out) {
    *out << c.what;
}

class MakeFolderFails : public ::testing::TestWithParam<FolderFailure> {};

TEST_P(MakeFolderFails, RaisesTheRuntimeText) {
    TempFolder folder;
    const std::string path = GetParam().path(folder);
    // Taken after the path function has run, so an obstacle it made counts as part of the starting
    // state and only a change by CreateDirectory shows.
    const auto before = entriesIn(folder.str());
    try {
        CreateDirectory(path);
        ADD_FAILURE() << "created " << path;
    } catch (const EInOutError& error) {
        EXPECT_STREQ(error.what(), GetParam().text);
    }
    EXPECT_EQ(entriesIn(folder.str()), before);
}

// An existing name gives the same text whether it is a folder or a file. In the NUL case the
// explicit length of 5 keeps the NUL and " new"; without it the added string would be empty and
// the path would be a plain, valid "pages".
INSTANTIATE_TEST_SUITE_P(
    Failures, MakeFolderFails,
    ::testing::Values(
        FolderFailure{"exists", [](const TempFolder& f) { return f.sub("pages"); }, "I/O error 17"},
        FolderFailure{"a file of that name",
                      [](const TempFolder& f) {
                          writeFile(f.file("pages"), "");
                          return f.file("pages");
                      },
                      "I/O error 17"},
        FolderFailure{"missing parent",
                      [](const TempFolder& f) { return f.file("missing") + "/pages"; },
                      "Invalid filename"},
        FolderFailure{"empty name", [](const TempFolder&) { return std::string(); },
                      "Invalid filename"},
        // The system would make "pages".
        FolderFailure{
            "NUL inside the name",
            [](const TempFolder& f) { return f.file("pages") + std::string("\0 new", 5); },
            "Invalid filename"},
        FolderFailure{"read-only file system",
                      [](const TempFolder&) { return std::string("/sys/quendrix-pages"); },
                      "File access denied"}));

TEST(MakeFolderDenied, RaisesAccessDeniedInAFolderWithoutWriteRight) {
    TempFolder folder;
    const std::string parent = folder.sub("parent");
    ::chmod(parent.c_str(), 0555);
    // Only an int comes back from the unprivileged run, so the exception is caught inside the
    // lambda and its text compared there.
    const int outcome = runUnprivileged([&] {
        try {
            CreateDirectory(parent + "/pages");
            return 2;
        } catch (const EInOutError& error) {
            return std::string(error.what()) == "File access denied" ? 0 : 1;
        }
    });
    EXPECT_EQ(outcome, 0) << "1: another error text, 2: created";
    EXPECT_FALSE(fs::exists(parent + "/pages"));
}

}  // namespace
}  // namespace quendrix
