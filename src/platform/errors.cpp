// SPDX-License-Identifier: MIT
#include "platform/errors.h"

#include <cerrno>

namespace quendrix {

// Sorts errno values into a few fixed texts and throws them: raiseIoError hands the number to
// ioErrorText and puts both into an EInOutError, so a catcher can still tell apart numbers that
// share one text, such as ENOENT and EINVAL.
std::string ioErrorText(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
            return "Invalid filename";
        case EMFILE:
        case ENFILE:
            return "Too many open files";
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
        case EBUSY:
            return "File access denied";
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "Disk full";
        default:
            return "I/O error " + std::to_string(errorNumber);
    }
}

void raiseIoError(int errorNumber) {
    throw EInOutError(errorNumber, ioErrorText(errorNumber));
}

}  // namespace quendrix
