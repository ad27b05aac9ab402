// The machine's volumes as the drive selector lists them: on Linux the mount points of the
// file systems that hold the user's folders, without the kernel's and the system's own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace quendrix {

struct Volume {
    QString rootPath;  // "/" as the separator, no trailing one except for a root "/"
    QString name;      // the volume's label, often empty
};

// Whether a mounted file system is one the user keeps folders on. The root folder always is.
bool isUserVolume(const QByteArray& fileSystemType, const QString& rootPath);

// The ready, valid user volumes, each mount point once, the root folder first, the others
// sorted by their path.
std::vector<Volume> machineVolumes();

// The entry of roots whose volume holds the folder: the longest root that is the folder
// itself or one of its parents. -1 when none does.
int volumeHolding(const QStringList& roots, const QString& folder);

}  // namespace quendrix
