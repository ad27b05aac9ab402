#include "widgets/volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>

namespace quendrix {

namespace {

// Kernel interfaces, memory-backed system areas and container layers: none of them is where
// a person keeps a web page.
const QSet<QByteArray>& pseudoFileSystems() {
    static const QSet<QByteArray> types{
        "autofs",          "binfmt_misc", "bpf",        "cgroup",   "cgroup2", "configfs",
        "debugfs",         "devpts",      "devtmpfs",   "efivarfs", "fusectl", "hugetlbfs",
        "mqueue",          "nsfs",        "overlay",    "proc",     "pstore",  "ramfs",
        "rpc_pipefs",      "securityfs",  "selinuxfs",  "squashfs", "sysfs",   "tracefs",
        "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs", "nfsd",     "devfs",   "shm"};
    return types;
}

bool isUnder(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

bool isSystemArea(const QString& rootPath) {
    if (isUnder(rootPath, QStringLiteral("/run/media"))) return false;  // removable media
    for (const char* area : {"/proc", "/sys", "/dev", "/run", "/snap", "/var/run", "/var/lock"}) {
        if (isUnder(rootPath, QString::fromLatin1(area))) return true;
    }
    return false;
}

}  // namespace

bool isUserVolume(const QByteArray& fileSystemType, const QString& rootPath) {
    if (rootPath == QDir::rootPath()) return true;
    if (pseudoFileSystems().contains(fileSystemType)) return false;
    // A memory file system is the system's scratch space, except the one for temporary files.
    if (fileSystemType == "tmpfs") return rootPath == QLatin1String("/tmp");
    return !isSystemArea(rootPath);
}

std::vector<Volume> machineVolumes() {
    const QString root = QDir::rootPath();
    std::vector<Volume> volumes{{root, QString()}};
    QSet<QString> seen{root};
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !storage.isReady()) continue;
        const QString path = QDir::cleanPath(QDir::fromNativeSeparators(storage.rootPath()));
        if (!isUserVolume(storage.fileSystemType(), path)) continue;
        if (path == root) {
            volumes.front().name = storage.name();
            continue;
        }
        // Files mounted over files (a container's host name, its resolver) are no volume.
        if (seen.contains(path) || !QFileInfo(path).isDir()) continue;
        seen.insert(path);
        volumes.push_back({path, storage.name()});
    }
    std::sort(volumes.begin() + 1, volumes.end(),
              [](const Volume& a, const Volume& b) { return a.rootPath < b.rootPath; });
    return volumes;
}

int volumeHolding(const QStringList& roots, const QString& folder) {
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < roots.size(); ++i) {
        const QString& root = roots.at(i);
        const bool holds =
            folder == root ||
            folder.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

}  // namespace quendrix
