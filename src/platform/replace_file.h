// SPDX-License-Identifier: MIT
// Putting new content in place of a file in one step. The content is written into a file
// that has no name yet (where the file system allows it) in the target's own folder, and it
// takes the target's name only when complete: a failure or a kill during the write leaves
// the previous file as it was and nothing beside it. Where the folder takes no new file but
// the target itself may be written, the target can be rewritten in place instead.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace quendrix {

// The name pattern of the program's own temporaries: ".~quendrix." + 8 hex digits + ".tmp".
bool isTemporaryName(std::string_view name) noexcept;

// Removes the program's temporaries that an ended run left in a folder; errors are ignored.
void removeStaleTemporaries(const std::string& folder) noexcept;

// The file a path names after following its symbolic links (the path itself when it is
// none); a link that points nowhere gives the path where the file would be created.
// Raises EInOutError for a loop of links and for a link in a shared folder that may not be
// followed (see resolvePath).
std::string followLinks(const std::string& path);

class FileReplacement {
public:
    struct Options {
        // A folder that cannot take a new file but holds a writable target: write the target
        // itself. The caller then writes the whole content at once, just before commit().
        bool rewriteInPlace = false;
        // Remove stale temporaries from the target's folder first.
        bool removeStale = false;
        // Put the content on the disk before it takes the target's name, and the folder
        // after: a power cut then leaves the old content or the new one.
        bool sync = false;
        // The target is already a path that resolvePath gave: it is not walked again.
        bool resolved = false;
    };

    // Prepares replacing `target` (through its symbolic links, followed as resolvePath
    // does). A new file gets `newMode` under the umask; a replaced one keeps its mode, and
    // its owner and group where the writer may give them. Raises EInOutError: a path the
    // system cannot take, a folder as target ("I/O error 21"), a target that is no plain
    // file or may not be written, a link that may not be followed ("File access denied"), a
    // folder that cannot take the file.
    FileReplacement(const std::string& target, mode_t newMode, Options options);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Where the content goes.
    int fd() const { return fd_; }
    bool inPlace() const { return inPlace_; }

    // For a target rewritten in place: makes the file hold room for `size` bytes before
    // they are written, so that a full disk fails here and leaves the old content whole.
    // Raises EInOutError ("Disk full"); nothing to do for a new content.
    void reserve(off_t size);

    // Closes the file and puts it in place; raises EInOutError (the target is then as before,
    // unless it was being rewritten in place). `size` is the content's length, to which a
    // target rewritten in place is cut.
    void commit(off_t size);

    // Drops what was written; for a new content the target stays as it was.
    void discard() noexcept;

private:
    void openBeside(mode_t mode);
    void lock();
    void keepOwner();
    void keepMode(mode_t mode);
    void syncFolder() const;
    std::string nameBeside() const;

    std::string target_;
    std::string folder_;
    std::string temporary_;  // the named file beside the target, when one exists
    int fd_ = -1;
    // The file being written is locked (flock) until it is in place, so that a cleanup of
    // another instance leaves it alone; unsynced, this second descriptor holds the lock
    // while the first is closed before the rename.
    int lock_ = -1;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    bool sync_ = false;
    bool existed_ = false;
    bool unnamed_ = false;
    bool inPlace_ = false;
    // The folder is as the program's last write left it, or was just cleaned.
    bool known_ = false;
    mode_t exactMode_ = 0;
};

}  // namespace quendrix
