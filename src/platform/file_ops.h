// SPDX-License-Identifier: MIT
// File copies and folder creation.
#pragma once

#include <string>

namespace quendrix {

// Copies a file; never reports failure. A copy whose source and destination are the same
// file leaves it as it is; a destination that already holds the same bytes is left alone;
// any other destination is replaced in one step (FileReplacement), so a failed or killed
// copy never leaves a truncated file or a temporary one. Only a plain file is read: a
// missing or unreadable source, a folder, a named pipe, a device or a socket is skipped, as
// are an unwritable destination and a path holding a NUL character. A source or destination
// that is a symbolic link is followed, but not a link in a shared folder that resolvePath
// refuses: that copy is skipped. A destination that is a symbolic link is written through.
// Returns whether the destination now holds the source's bytes.
bool CopyFileQuietly(const std::string& source, const std::string& destination) noexcept;

// The same copy for a file that must arrive: raises EInOutError with the runtime's text
// for why it did not ("File not found" for a missing source).
void CopyFileReporting(const std::string& source, const std::string& destination);

// Creates one folder; raises EInOutError with the runtime's text when it cannot
// (a folder that exists already gives "I/O error 17", a NUL in the path "Invalid filename").
void CreateDirectory(const std::string& path);

}  // namespace quendrix
