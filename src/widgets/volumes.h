// SPDX-License-Identifier: MIT
// The machine's volumes as the drive selector lists them: on Linux the mount points of the
// file systems that hold the user's folders, without the kernel's and the system's own.
//
// The volumes are read on a thread of their own (a share whose server is gone may never
// answer), which may still be running when the program ends: what runs there uses the
// standard library and the system only, nothing of the toolkit, whose globals end with the
// program.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quendrix {

struct Volume {
    std::string rootPath;  // "/" as the separator, no trailing one except for a root "/"
    std::string name;      // the volume's label, often empty
    // False for a mount that did not answer in time (a stopped network share or FUSE
    // mount): it is listed without its details.
    bool answered = true;
};

// One line of the system's mount table, read without asking the mounted file system.
struct MountEntry {
    std::string rootPath;
    std::string fileSystemType;
    std::string device;  // the mounted device or source, as the table names it
};

// Whether a mounted file system is one the user keeps folders on. The root folder always is.
bool isUserVolume(std::string_view fileSystemType, std::string_view rootPath);

// The lines of /proc/self/mountinfo, with their escapes undone.
std::vector<MountEntry> parseMountInfo(std::string_view text);

// Asks a mounted file system whether it answers and its root is a folder. It may wait for
// ever on a share whose server is gone.
using VolumeProbe = std::function<bool(const std::string& rootPath)>;
bool probeMountedFolder(const std::string& rootPath);

// The user volumes of table, each mount point once, the root folder first, the others
// sorted by their path; labels are given by labelOf. Every mount is probed on a thread of
// its own, and the probes are awaited for at most limit together: a mount whose probe has
// not answered by then is listed without its details, one that answered "no" is left out.
// Blocks for up to limit: call it off the window thread.
std::vector<Volume> userVolumes(const std::vector<MountEntry>& table, const VolumeProbe& probe,
                                std::chrono::milliseconds limit,
                                const std::function<std::string(const MountEntry&)>& labelOf);

// The machine's user volumes: the mount table (on Linux /proc/self/mountinfo, which the
// kernel answers without asking any mounted file system), each mount probed as userVolumes
// does with a limit of a fifth of a second, the labels from /dev/disk/by-label.
std::vector<Volume> machineVolumes();

// A path of the system as the program's text, and back.
QString pathText(const std::string& path);

// The entry of roots whose volume holds the folder: the longest root that is the folder
// itself or one of its parents. -1 when none does.
int volumeHolding(const QStringList& roots, const QString& folder);

}  // namespace quendrix
