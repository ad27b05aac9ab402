#include "widgets/volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/statvfs.h>
#endif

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

namespace {

// The mount table's escapes of blanks, tabs, line breaks and backslashes: "\\040" and the like.
QByteArray unescapeMountField(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool ok = false;
            const int value = digits.toInt(&ok, 8);
            if (ok && digits.size() == 3 && value < 256) {
                out.append(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.append(field.at(i));
    }
    return out;
}

// The label links' escapes: "\\x20" for a blank.
QString unescapeLabel(const QString& name) {
    QByteArray bytes = QFile::encodeName(name);
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\\' && i + 3 < bytes.size() && bytes.at(i + 1) == 'x') {
            bool ok = false;
            const int value = bytes.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out.append(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.append(bytes.at(i));
    }
    return QString::fromUtf8(out);
}

QString labelFromDiskLinks(const MountEntry& entry) {
    if (!entry.device.startsWith("/dev/")) return {};
    const QString device = QFileInfo(QFile::decodeName(entry.device)).canonicalFilePath();
    if (device.isEmpty()) return {};
    const QDir labels(QStringLiteral("/dev/disk/by-label"));
    for (const QFileInfo& link : labels.entryInfoList(QDir::Files | QDir::System)) {
        if (link.canonicalFilePath() == device) return unescapeLabel(link.fileName());
    }
    return {};
}

// What the probes of one listing share with the threads that run them; the threads of a
// mount that never answers hold it until the process ends.
struct ProbeAnswers {
    std::mutex mutex;
    std::condition_variable answered;
    std::vector<int> answers;  // -1 not yet, 0 no, 1 yes
    std::size_t pending = 0;
};

}  // namespace

std::vector<MountEntry> parseMountInfo(const QByteArray& text) {
    std::vector<MountEntry> table;
    // id parent major:minor root mount-point options [optional fields] - type source ...
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf("-");
        if (separator < 6 || separator + 2 >= fields.size()) continue;
        table.push_back({QDir::cleanPath(QFile::decodeName(unescapeMountField(fields.at(4)))),
                         fields.at(separator + 1), unescapeMountField(fields.at(separator + 2))});
    }
    return table;
}

std::vector<MountEntry> mountTable() {
#ifdef Q_OS_LINUX
    QFile mountInfo(QStringLiteral("/proc/self/mountinfo"));
    if (mountInfo.open(QIODevice::ReadOnly)) return parseMountInfo(mountInfo.readAll());
#endif
    std::vector<MountEntry> table;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        table.push_back({QDir::cleanPath(QDir::fromNativeSeparators(storage.rootPath())),
                         storage.fileSystemType(), storage.device()});
    }
    return table;
}

bool probeMountedFolder(const QString& rootPath) {
    const QByteArray path = QFile::encodeName(rootPath);
#ifdef Q_OS_UNIX
    struct statvfs volume {};
    if (::statvfs(path.constData(), &volume) != 0) return false;
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
#else
    return QFileInfo(rootPath).isDir();
#endif
}

std::vector<Volume> userVolumes(const std::vector<MountEntry>& table, const VolumeProbe& probe,
                                std::chrono::milliseconds limit,
                                const std::function<QString(const MountEntry&)>& labelOf) {
    const QString root = QDir::rootPath();
    std::vector<const MountEntry*> candidates;
    const MountEntry* rootEntry = nullptr;
    QSet<QString> seen{root};
    for (const MountEntry& entry : table) {
        if (!isUserVolume(entry.fileSystemType, entry.rootPath)) continue;
        if (entry.rootPath == root) {
            rootEntry = &entry;  // the last mount over the root is the one that shows
            continue;
        }
        if (seen.contains(entry.rootPath)) continue;
        seen.insert(entry.rootPath);
        candidates.push_back(&entry);
    }

    auto answers = std::make_shared<ProbeAnswers>();
    answers->answers.assign(candidates.size(), -1);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        {
            const std::lock_guard lock(answers->mutex);
            ++answers->pending;
        }
        try {
            std::thread([answers, probe, i, path = candidates[i]->rootPath] {
                const bool yes = probe(path);
                const std::lock_guard lock(answers->mutex);
                answers->answers[i] = yes ? 1 : 0;
                --answers->pending;
                answers->answered.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            // No thread to ask it on: the mount is listed without its details.
            const std::lock_guard lock(answers->mutex);
            --answers->pending;
        }
    }
    std::vector<int> settled;
    {
        std::unique_lock lock(answers->mutex);
        answers->answered.wait_for(lock, limit, [&] { return answers->pending == 0; });
        settled = answers->answers;
    }

    std::vector<Volume> volumes{{root, rootEntry ? labelOf(*rootEntry) : QString(), true}};
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (settled[i] == 0) continue;  // files mounted over files, or a folder that is gone
        const bool answered = settled[i] == 1;
        volumes.push_back(
            {candidates[i]->rootPath, answered ? labelOf(*candidates[i]) : QString(), answered});
    }
    std::sort(volumes.begin() + 1, volumes.end(),
              [](const Volume& a, const Volume& b) { return a.rootPath < b.rootPath; });
    return volumes;
}

std::vector<Volume> machineVolumes() {
    return userVolumes(mountTable(), probeMountedFolder, std::chrono::milliseconds(200),
                       labelFromDiskLinks);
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
