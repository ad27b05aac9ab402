// The machine's volumes as the drive selector lists them: on Linux the mount points of the
// file systems that hold the user's folders, without the kernel's and the system's own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <vector>

namespace quendrix {

struct Volume {
    QString rootPath;  // "/" as the separator, no trailing one except for a root "/"
    QString name;      // the volume's label, often empty
    // False for a mount that did not answer in time (a stopped network share or FUSE
    // mount): it is listed without its details.
    bool answered = true;
};

// One line of the system's mount table, read without asking the mounted file system.
struct MountEntry {
    QString rootPath;
    QByteArray fileSystemType;
    QByteArray device;  // the mounted device or source, as the table names it
};

// Whether a mounted file system is one the user keeps folders on. The root folder always is.
bool isUserVolume(const QByteArray& fileSystemType, const QString& rootPath);

// The lines of /proc/self/mountinfo, with their escapes undone.
std::vector<MountEntry> parseMountInfo(const QByteArray& text);

// The mount table: on Linux /proc/self/mountinfo, which the kernel answers without asking
// any mounted file system. Elsewhere the toolkit's list.
std::vector<MountEntry> mountTable();

// Asks a mounted file system whether it answers and its root is a folder. It may wait for
// ever on a share whose server is gone.
using VolumeProbe = std::function<bool(const QString& rootPath)>;
bool probeMountedFolder(const QString& rootPath);

// The user volumes of table, each mount point once, the root folder first, the others
// sorted by their path; labels are given by labelOf. Every mount is probed on a thread of
// its own, and the probes are awaited for at most limit together: a mount whose probe has
// not answered by then is listed without its details, one that answered "no" is left out.
// Blocks for up to limit: call it off the window thread.
std::vector<Volume> userVolumes(const std::vector<MountEntry>& table, const VolumeProbe& probe,
                                std::chrono::milliseconds limit,
                                const std::function<QString(const MountEntry&)>& labelOf);

// The machine's user volumes, read as userVolumes reads them with the real table, probe and
// labels and a limit of a fifth of a second.
std::vector<Volume> machineVolumes();

// The entry of roots whose volume holds the folder: the longest root that is the folder
// itself or one of its parents. -1 when none does.
int volumeHolding(const QStringList& roots, const QString& folder);

}  // namespace quendrix
