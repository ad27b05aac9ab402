// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/errors.h"

namespace quendrix {
namespace {

// Checks how errno values become messages, both as returned by ioErrorText and as carried by the
// EInOutError that raiseIoError throws. Each table row runs through both tests, so the two paths
// cannot drift apart unnoticed. The numbered rows rely on Linux values, such as 40 for ELOOP.
struct ErrorTextCase {
    int errorNumber;
    const char* text;
};

// GoogleTest finds this by argument type and prints the number when a row fails.
void PrintTo(const ErrorTextCase& c, std::ostream* out) {
    *out << "errno " << c.errorNumber;
}

class IoErrorText : public ::testing::TestWithParam<ErrorTextCase> {};

TEST_P(IoErrorText, GivesTheRuntimeText) {
    EXPECT_EQ(ioErrorText(GetParam().errorNumber), GetParam().text);
}

TEST_P(IoErrorText, RaisedErrorCarriesNumberAndText) {
    try {
        raiseIoError(GetParam().errorNumber);
        // Reached only if raiseIoError returns; without it such a return would pass unnoticed.
        ADD_FAILURE() << "nothing raised";
    } catch (const EInOutError& error) {
        // Several numbers share one text, ENOENT and ENOTDIR for instance, so the number has to
        // survive beside the message.
        EXPECT_EQ(error.errorNumber(), GetParam().errorNumber);
        // Compares characters, since what() returns a pointer.
        EXPECT_STREQ(error.what(), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Named, IoErrorText,
    ::testing::Values(
        ErrorTextCase{ENOENT, "Invalid filename"}, ErrorTextCase{ENOTDIR, "Invalid filename"},
        ErrorTextCase{ENAMETOOLONG, "Invalid filename"}, ErrorTextCase{EINVAL, "Invalid filename"},
        ErrorTextCase{EILSEQ, "Invalid filename"}, ErrorTextCase{EMFILE, "Too many open files"},
        ErrorTextCase{ENFILE, "Too many open files"}, ErrorTextCase{EACCES, "File access denied"},
        ErrorTextCase{EPERM, "File access denied"}, ErrorTextCase{EROFS, "File access denied"},
        ErrorTextCase{EISDIR, "File access denied"}, ErrorTextCase{ETXTBSY, "File access denied"},
        ErrorTextCase{EBUSY, "File access denied"}, ErrorTextCase{ENOSPC, "Disk full"},
        ErrorTextCase{EDQUOT, "Disk full"}, ErrorTextCase{EFBIG, "Disk full"}));

// Every other number is shown as it stands.
INSTANTIATE_TEST_SUITE_P(
    Numbered, IoErrorText,
    ::testing::Values(ErrorTextCase{EEXIST, "I/O error 17"}, ErrorTextCase{EIO, "I/O error 5"},
                      ErrorTextCase{EXDEV, "I/O error 18"}, ErrorTextCase{ELOOP, "I/O error 40"},
                      ErrorTextCase{0, "I/O error 0"}, ErrorTextCase{-1, "I/O error -1"},
                      ErrorTextCase{100000, "I/O error 100000"}));

}  // namespace
}  // namespace quendrix
