// SPDX-License-Identifier: MIT
#include "services/qt_settings.h"

#include <QFile>
#include <QSettings>
#include <QVariant>

#include "page/recent_pages.h"

namespace quendrix {

namespace {

const QString FolderKey = QStringLiteral("workingFolder");
const QString PlayKey = QStringLiteral("playInBrowsers");
const QString RecentKey = QStringLiteral("recentPages");
const QString PathKey = QStringLiteral("path");

// A path is kept as text where its bytes are text, so that the file reads as the user's
// own paths; a name that is no valid text is kept as its bytes.
QVariant pathValue(const std::string& path) {
    const QByteArray bytes = QByteArray::fromStdString(path);
    const QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) == bytes) return text;
    return bytes;
}

std::string pathFrom(const QVariant& value) {
    if (value.typeId() == QMetaType::QByteArray) return value.toByteArray().toStdString();
    if (value.typeId() == QMetaType::QString)
        return QFile::encodeName(value.toString()).toStdString();
    return {};
}

}  // namespace

std::unique_ptr<QSettings> QtSettingsStore::open() const {
    if (fileName_.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QStringLiteral("quendrix"), QStringLiteral("quendrix"));
    return std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
}

QString QtSettingsStore::fileName() const {
    return open()->fileName();
}

Remembered QtSettingsStore::load() {
    Remembered remembered;
    const auto settings = open();
    // A file that cannot be read, or is no settings file, is as if there were none.
    if (settings->status() != QSettings::NoError) return remembered;
    remembered.workingFolder = pathFrom(settings->value(FolderKey));
    const QVariant play = settings->value(PlayKey);
    remembered.playInBrowsers = play.typeId() == QMetaType::Bool
                                    ? play.toBool()
                                    : play.toString() == QStringLiteral("true");
    std::vector<std::string> pages;
    const int count = settings->beginReadArray(RecentKey);
    for (int i = 0; i < count && i < static_cast<int>(RecentPageLimit) * 4; ++i) {
        settings->setArrayIndex(i);
        pages.push_back(pathFrom(settings->value(PathKey)));
    }
    settings->endArray();
    remembered.recentPages = RecentPages(pages).pages();
    return remembered;
}

// Every save opens the file afresh and writes it at once: what another program running at
// the same time saved in the meantime stays, and a run that ends abruptly loses nothing.
void QtSettingsStore::saveWorkingFolder(const std::string& folder) {
    const auto settings = open();
    settings->setValue(FolderKey, pathValue(folder));
    settings->sync();
}

void QtSettingsStore::savePlayInBrowsers(bool play) {
    const auto settings = open();
    settings->setValue(PlayKey, play);
    settings->sync();
}

void QtSettingsStore::saveRecentPages(const std::vector<std::string>& pages) {
    const auto settings = open();
    settings->remove(RecentKey);
    settings->beginWriteArray(RecentKey, static_cast<int>(pages.size()));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        settings->setArrayIndex(static_cast<int>(i));
        settings->setValue(PathKey, pathValue(pages[i]));
    }
    settings->endArray();
    settings->sync();
}

}  // namespace quendrix
