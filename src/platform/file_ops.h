// File copies and folder creation.
#pragma once

#include <string>

namespace quendrix {

// Copies a file; never reports failure. A copy whose source and destination are the same
// file leaves it as it is; a destination that already holds the same bytes is left alone;
// any other destination is replaced by a file written beside it and moved into place, so a
// failed copy never leaves a truncated file. A missing or unreadable source, a source
// that is a folder, and an unwritable destination are skipped. Returns whether the
// destination now holds the source's bytes.
bool CopyFileQuietly(const std::string& source, const std::string& destination) noexcept;

// Creates one folder; raises EInOutError with the runtime's text when it cannot
// (a folder that exists already gives "I/O error 17").
void CreateDirectory(const std::string& path);

}  // namespace quendrix
