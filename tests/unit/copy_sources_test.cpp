// SPDX-License-Identifier: MIT
// Only plain files are read, and every open returns at once: a named pipe, a device or a
// socket as an image is a failed copy, skipped as any other, and a name holding NUL never
// reaches the system (it would name another file).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core_fixtures.h"
#include "platform/deploy.h"
#include "platform/file_ops.h"

namespace quendrix {
namespace {

using namespace quendrix::fixtures;
using namespace std::string_literals;

// Ends the test process when a copy hangs instead of waiting for the suite's time-out.
class Deadline {
public:
    Deadline() { ::alarm(10); }
    ~Deadline() { ::alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};

void makePipe(const std::string& path) {
    if (::mkfifo(path.c_str(), 0666) != 0) throw std::runtime_error("mkfifo");
}

// A listening socket bound to a path; closed with the folder's removal.
int makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("socket");
    ::listen(fd, 1);
    return fd;
}

struct SourceCase {
    const char* what;
    // Gives source and destination; what the copy must leave unchanged is kept.gif.
    std::pair<std::string, std::string> (*prepare)(const TempFolder&);
};

void PrintTo(const SourceCase& c, std::ostream* out) {
    *out << c.what;
}

class CopyRefused : public ::testing::TestWithParam<SourceCase> {};

TEST_P(CopyRefused, ReturnsAtOnceAndWritesNothing) {
    TempFolder folder;
    writeFile(folder.file("kept.gif"), "previous");
    writeFile(folder.file("image.gif"), "image bytes");
    const auto [source, destination] = GetParam().prepare(folder);
    const auto before = entriesIn(folder.str());
    const std::size_t descriptors = openFileDescriptors();
    bool copied = true;
    {
        Deadline deadline;
        copied = CopyFileQuietly(source, destination);
    }
    EXPECT_FALSE(copied);
    EXPECT_EQ(openFileDescriptors(), descriptors);
    EXPECT_EQ(entriesIn(folder.str()), before);
    EXPECT_EQ(readFile(folder.file("kept.gif")), "previous");
}

INSTANTIATE_TEST_SUITE_P(
    NotPlain, CopyRefused,
    ::testing::Values(
        SourceCase{"named pipe without a writer",
                   [](const TempFolder& f) {
                       makePipe(f.file("pipe.gif"));
                       return std::pair{f.file("pipe.gif"), f.file("new.gif")};
                   }},
        SourceCase{"named pipe over an existing image",
                   [](const TempFolder& f) {
                       makePipe(f.file("pipe.gif"));
                       return std::pair{f.file("pipe.gif"), f.file("kept.gif")};
                   }},
        SourceCase{"character device",
                   [](const TempFolder& f) {
                       return std::pair{"/dev/zero"s, f.file("new.gif")};
                   }},
        SourceCase{"socket",
                   [](const TempFolder& f) {
                       makeSocket(f.file("socket.gif"));
                       return std::pair{f.file("socket.gif"), f.file("new.gif")};
                   }},
        SourceCase{"destination a named pipe",
                   [](const TempFolder& f) {
                       makePipe(f.file("pipe.gif"));
                       return std::pair{f.file("image.gif"), f.file("pipe.gif")};
                   }},
        // Without the check the system would read image.gif.
        SourceCase{"NUL in the source's name",
                   [](const TempFolder& f) {
                       return std::pair{f.file("image.gif") + "\0.png"s, f.file("new.gif")};
                   }},
        // Without the check the system would overwrite kept.gif.
        SourceCase{"NUL in the destination's name", [](const TempFolder& f) {
                       return std::pair{f.file("image.gif"), f.file("kept.gif") + "\0 new.gif"s};
                   }}));

// A pipe held open by a writer that never writes: opened at once, and still no plain file.
TEST(CopyRefusedPipe, AWriterThatNeverWritesDoesNotHoldTheCopy) {
    TempFolder folder;
    makePipe(folder.file("pipe.gif"));
    const int reader = ::open(folder.file("pipe.gif").c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(folder.file("pipe.gif").c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    bool copied = true;
    {
        Deadline deadline;
        copied = CopyFileQuietly(folder.file("pipe.gif"), folder.file("new.gif"));
    }
    ::close(writer);
    ::close(reader);
    EXPECT_FALSE(copied);
    EXPECT_FALSE(fs::exists(folder.file("new.gif")));
}

// A pipe among the slides' images: the deployment skips it and copies the rest.
TEST(DeployPastAPipe, SkipsThePipeAndCopiesTheOtherImages) {
    TempFolder folder;
    const std::string program = folder.sub("program");
    const std::string previous = folder.sub("previous");
    const std::string working = folder.sub("working");
    writeFile(program + "/quendrix1.class", "one");
    writeFile(program + "/quendrix2.class", "two");
    makePipe(previous + "/pipe.gif");
    writeFile(previous + "/after.gif", "after");
    const std::vector<std::string> images = {"pipe.gif", "after.gif"};
    {
        Deadline deadline;
        deployApplet({program, previous, working, "2", [&images](int k) -> std::string_view {
                          return images[static_cast<std::size_t>(k - 1)];
                      }});
    }
    EXPECT_EQ(entriesIn(working),
              (std::vector<std::string>{"after.gif", "quendrix1.class", "quendrix2.class"}));
    EXPECT_EQ(readFile(working + "/after.gif"), "after");
}

}  // namespace
}  // namespace quendrix
