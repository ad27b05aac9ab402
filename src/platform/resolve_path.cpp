// SPDX-License-Identifier: MIT
#include "platform/resolve_path.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace quendrix {

namespace {

// As many links as the system itself follows in one path.
constexpr int MaxLinks = 40;

// Adds the parts of `text` to the parts still to walk, so that the first part of `text`
// is walked next.
void pushParts(std::vector<std::string>& pending, std::string_view text) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at <= text.size();) {
        auto end = text.find('/', at);
        if (end == std::string_view::npos) end = text.size();
        if (end > at) parts.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    std::string path = folder;
    if (path.back() != '/') path.push_back('/');
    return path.append(name);
}

// The walked part without its last name; a relative walk that has nothing left to drop
// keeps the "..", which the system then resolves from the current folder (walked parts
// hold no links, so dropping a name is what the system does too).
void up(std::string& walked) {
    if (walked == "/") return;
    const auto at = walked.rfind('/');
    const std::string_view last = at == std::string::npos ? std::string_view(walked)
                                                          : std::string_view(walked).substr(at + 1);
    if (walked.empty() || last == "..") {
        walked = joined(walked, "..");
    } else if (at == std::string::npos) {
        walked.clear();
    } else {
        walked.resize(at == 0 ? 1 : at);
    }
}

std::string rest(const std::string& walked, const std::vector<std::string>& pending) {
    std::string path = walked;
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) path = joined(path, *it);
    return path;
}

// Most paths hold no link at all, which the system can tell in one call: then the path is
// already what it names. True with `st` and `error` set when it could tell.
bool withoutLinks(const std::string& path, struct stat& st, int& error) {
    thread_local bool available = true;
    if (!available) return false;
    open_how how{};
    how.flags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const auto fd =
        static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how));
    if (fd < 0) {
        if (errno == ENOSYS || errno == EPERM) available = false;
        // Missing before any link was met: nothing to follow, and nothing there.
        if (errno != ENOENT) return false;
        error = ENOENT;
        return true;
    }
    error = ::fstat(fd, &st) == 0 ? 0 : errno;
    ::close(fd);
    // A link as the last name is opened itself rather than refused: it is walked.
    return error == 0 && !S_ISLNK(st.st_mode);
}

}  // namespace

bool mayFollowLink(const struct stat& folder, const struct stat& link) noexcept {
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

std::string resolvePath(const std::string& path, struct stat& st, int& error) {
    if (!path.empty() && withoutLinks(path, st, error)) return path;
    std::string walked = !path.empty() && path.front() == '/' ? "/" : "";
    std::vector<std::string> pending;
    pushParts(pending, path);
    int followed = 0;
    // Whether st holds the status of what is walked so far.
    bool known = false;
    while (!pending.empty()) {
        std::string name = std::move(pending.back());
        pending.pop_back();
        if (name == ".") continue;
        if (name == "..") {
            up(walked);
            known = false;
            continue;
        }
        std::string candidate = joined(walked, name);
        if (::lstat(candidate.c_str(), &st) != 0) {
            error = errno;
            return rest(candidate, pending);
        }
        if (!S_ISLNK(st.st_mode)) {
            walked = std::move(candidate);
            known = true;
            continue;
        }
        known = false;
        if (++followed > MaxLinks) raiseIoError(ELOOP);
        struct stat folder {};
        if (::stat(walked.empty() ? "." : walked.c_str(), &folder) != 0) raiseIoError(errno);
        if (!mayFollowLink(folder, st)) raiseIoError(EACCES);
        // The system keeps a link's text below a page of memory.
        std::string text(4096, '\0');
        const ssize_t n = ::readlink(candidate.c_str(), text.data(), text.size());
        if (n < 0) raiseIoError(errno);
        text.resize(static_cast<std::size_t>(n));
        if (text.empty()) {
            error = ENOENT;
            return rest(candidate, pending);
        }
        if (text.front() == '/') walked = "/";
        pushParts(pending, text);
    }
    if (walked.empty()) walked = ".";
    error = known || ::lstat(walked.c_str(), &st) == 0 ? 0 : errno;
    return walked;
}

}  // namespace quendrix
