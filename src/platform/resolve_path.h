// SPDX-License-Identifier: MIT
// Following the symbolic links of a path in the program's own code, so that the rule the
// system keeps for shared folders holds whatever the machine sets: in a folder that is
// sticky and writable by everyone (like /tmp), a link is followed only when it belongs to
// the user or to the folder's owner. Anyone may plant a link there; only those two cannot
// have it swapped under them, since the sticky bit lets no one else rename or remove it.
#pragma once

#include <sys/stat.h>

#include <string>

namespace quendrix {

// The path of the file that `path` names with every link in it followed (the path itself
// when it holds none), and in `st` that file's own status (not a link's). `error` gets the
// system's error number when there is no such file, else 0; the path returned is then
// where the file would be, the rest of the path taken as it stands from the first part that
// is missing. Raises EInOutError: "File access denied" for a link that the rule above
// refuses, ELOOP past as many links as the system itself follows in one path.
std::string resolvePath(const std::string& path, struct stat& st, int& error);

// Whether a link with status `link` in a folder with status `folder` may be followed.
bool mayFollowLink(const struct stat& folder, const struct stat& link) noexcept;

}  // namespace quendrix
