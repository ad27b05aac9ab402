// SPDX-License-Identifier: MIT
#include "platform/program_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/deploy.h"
#include "platform/paths.h"
#include "platform/player_copy.h"

namespace quendrix {

namespace {

// Without a trailing separator, as the folders of the program are named elsewhere.
std::string withoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == PathSeparator) folder.pop_back();
    // One character is always kept, so the root folder "/" does not become empty.
    return folder;
}

}  // namespace

// Builds the search list that findProgramFile walks, so a folder's place in it is its priority.
std::vector<std::string> programFileFolders(std::string_view executableDir,
                                            const std::vector<std::string>& dataFolders) {
    std::vector<std::string> folders;
    const auto add = [&folders](std::string folder) {
        if (folder.empty()) return;
        folder = withoutTrailingSeparator(std::move(folder));
        // Compared after trimming, so "/opt/app/" and "/opt/app" count as one folder. Only the
        // text is compared: two links to the same folder both stay.
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    };
    // Without this check an empty folder would give the relative path "../share/quendrix",
    // searched from the current folder.
    if (!executableDir.empty()) {
        add(std::string(executableDir));
        // Named without "..": the folder is shown to the user when a file is missing.
        const std::filesystem::path beside =
            (std::filesystem::path(executableDir) / ".." / "share" / "quendrix").lexically_normal();
        // For "/usr/bin" this adds "/usr/share/quendrix". The ".." is removed in the text alone,
        // without asking the file system.
        add(beside.string());
    }
    for (const std::string& folder : dataFolders) add(folder);
    return folders;
}

std::string findProgramFile(const std::vector<std::string>& folders, std::string_view name) {
    for (const std::string& folder : folders) {
        std::string path = joinPath(folder, name);
        struct stat st {};
        // stat follows links, so a link to a regular file counts, while a folder of that name or a
        // broken link is passed over and the next folder is tried.
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
    }
    return {};
}

ProgramFiles findProgramFiles(std::string_view executableDir,
                              const std::vector<std::string>& dataFolders) {
    ProgramFiles files;
    files.folders = programFileFolders(executableDir, dataFolders);
    files.helpPage = findProgramFile(files.folders, HelpPageFileName);
    files.player = findProgramFile(files.folders, PlayerFileName);
    // Slot i belongs to ClassFileNames[i], the order in which deployApplet reads its own
    // classFiles.
    for (std::size_t i = 0; i < files.classFiles.size(); ++i)
        files.classFiles[i] = findProgramFile(files.folders, ClassFileNames[i]);
    return files;
}

}  // namespace quendrix
