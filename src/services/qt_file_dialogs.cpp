// SPDX-License-Identifier: MIT
#include "services/qt_file_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>

namespace quendrix {

namespace {

// Runs a QFileDialog for the three kinds of request and gives back the chosen paths as the
// system's bytes, or nothing when the user cancels. The public methods all go through run, which
// gets its file mode, filters and suffix from the dialog... helpers below it. Those helpers work
// on their arguments alone, without a dialog. Filter entries have the form "name (patterns)" or
// are a bare pattern list.
QString patternsOf(const QString& entry) {
    // Only a group that closes the entry counts: "Pages (old) (*.htm)" gives "*.htm". An entry
    // without one is taken whole as its patterns.
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = patterns.match(entry);
    return match.hasMatch() ? match.captured(1) : entry;
}

// Cuts at the last parenthesis, so a name may hold some of its own: "Pages (old) (*.htm)" gives
// "Pages (old)".
QString nameOf(const QString& entry) {
    const qsizetype open = entry.lastIndexOf(QLatin1Char('('));
    return open < 0 ? entry.trimmed() : entry.left(open).trimmed();
}

QString everyFileMeantByStarDotStar(const QString& entry) {
    const QString patterns = patternsOf(entry);
    QStringList parts = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Only a whole "*.*" is replaced; patterns such as "*.htm" stay, and an entry without it comes
    // back unchanged, spacing included.
    if (!parts.contains(QStringLiteral("*.*"))) return entry;
    for (QString& part : parts) {
        if (part == QStringLiteral("*.*")) part = QStringLiteral("*");
    }
    // "*.* *" would otherwise end up with "*" twice.
    parts.removeDuplicates();
    // A bare pattern list stays bare; otherwise the entry is rebuilt, "All files (*.*)" becoming
    // "All files (*)".
    if (patterns == entry) return parts.join(QLatin1Char(' '));
    return nameOf(entry) + QStringLiteral(" (") + parts.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// A returned list is never empty: a dialog that is cancelled, or accepted with only empty names,
// gives nullopt. nativePath relies on this when it takes the first element.
std::optional<QStringList> run(QWidget* parent, const FileDialogSettings& settings,
                               QFileDialog::AcceptMode mode, bool several = false) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(
        dialogFileMode(mode == QFileDialog::AcceptOpen, several, settings.existingOnly));
    // The save dialog asks itself before a file that exists is replaced.
    const QStringList filters = dialogNameFilters(settings.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    // The wanted filter gets the same "*.*" rewriting as the list, or "All files (*.*)" would no
    // longer equal its own entry there.
    const QString selected =
        dialogSelectedFilter(filters, settings.selectedFilter.isEmpty()
                                          ? QString()
                                          : everyFileMeantByStarDotStar(settings.selectedFilter));
    if (!selected.isEmpty()) dialog.selectNameFilter(selected);
    dialog.setDefaultSuffix(dialogDefaultSuffix(settings.defaultSuffix));
    dialog.setModal(true);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QStringList chosen = dialog.selectedFiles();
    chosen.removeAll(QString());
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

// The dialog gives text; the program works with the system's bytes.
std::optional<std::string> nativePath(const std::optional<QStringList>& chosen) {
    if (!chosen) return std::nullopt;
    return QFile::encodeName(chosen->first()).toStdString();
}

}  // namespace

QFileDialog::FileMode dialogFileMode(bool open, bool several, bool existingOnly) {
    if (open && several) return QFileDialog::ExistingFiles;
    if (open && existingOnly) return QFileDialog::ExistingFile;
    // A save dialog names a file that need not exist; an open dialog without the setting
    // (Browse of old) takes whatever name it gets.
    return QFileDialog::AnyFile;
}

// Entries are separated by ";;". An empty filter gives an empty list, and run then sets no
// filters.
QStringList dialogNameFilters(const QString& filter) {
    QStringList filters;
    for (const QString& entry : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        filters << everyFileMeantByStarDotStar(entry);
    }
    return filters;
}

QString dialogSelectedFilter(const QStringList& filters, const QString& selected) {
    if (selected.isEmpty()) return {};
    if (filters.contains(selected)) return selected;
    for (const QString& entry : filters) {
        // Tried only after an exact match has failed; the first entry with that name wins, so "All
        // files" finds "All files (*)".
        if (nameOf(entry) == selected.trimmed()) return entry;
    }
    return {};
}

// At most one prefix goes: "*.htm" gives "htm" and ".tar.gz" gives "tar.gz".
QString dialogDefaultSuffix(const QString& suffix) {
    QString bare = suffix.trimmed();
    if (bare.startsWith(QStringLiteral("*.")))
        bare.remove(0, 2);
    else if (bare.startsWith(QLatin1Char('.')))
        bare.remove(0, 1);
    return bare;
}

std::optional<std::string> QtFileDialogs::openFile(QWidget* parent,
                                                   const FileDialogSettings& settings) {
    return nativePath(run(parent, settings, QFileDialog::AcceptOpen));
}

std::optional<std::string> QtFileDialogs::saveFile(QWidget* parent,
                                                   const FileDialogSettings& settings) {
    return nativePath(run(parent, settings, QFileDialog::AcceptSave));
}

std::optional<std::vector<std::string>> QtFileDialogs::openFiles(
    QWidget* parent, const FileDialogSettings& settings) {
    // With several set, the dialog takes existing files whatever existingOnly says.
    const auto chosen = run(parent, settings, QFileDialog::AcceptOpen, true);
    if (!chosen) return std::nullopt;
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(chosen->size()));
    for (const QString& path : *chosen) paths.push_back(QFile::encodeName(path).toStdString());
    return paths;
}

}  // namespace quendrix
