// SPDX-License-Identifier: MIT
// The open and save dialogs over QFileDialog.
#pragma once

#include <QFileDialog>

#include "services/services.h"

namespace quendrix {

class QtFileDialogs final : public FileDialogs {
public:
    std::optional<std::string> openFile(QWidget* parent,
                                        const FileDialogSettings& settings) override;
    std::optional<std::string> saveFile(QWidget* parent,
                                        const FileDialogSettings& settings) override;
    std::optional<std::vector<std::string>> openFiles(QWidget* parent,
                                                      const FileDialogSettings& settings) override;
};

// What the dialog lets the user choose: for an open dialog of several files, or one with
// existingOnly, files that exist; else any name.
QFileDialog::FileMode dialogFileMode(bool open, bool several, bool existingOnly);

// The name filters as the dialog gets them. "*.*" means every file, as it does on Windows,
// where the filters were written: here it would hide every name without a dot.
QStringList dialogNameFilters(const QString& filter);

// The entry of filters to select: the one equal to selected, or the one whose name (the
// text before its patterns) is selected; empty when none is.
QString dialogSelectedFilter(const QStringList& filters, const QString& selected);

// The default suffix without a leading "*." or ".".
QString dialogDefaultSuffix(const QString& suffix);

}  // namespace quendrix
