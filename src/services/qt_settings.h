// SPDX-License-Identifier: MIT
// The remembered settings over QSettings: in the desktop's usual place for the user's
// settings, or in a file of their own (the tests' and the scenario driver's).
#pragma once

#include <QString>
#include <memory>

#include "services/services.h"

class QSettings;

namespace quendrix {

class QtSettingsStore final : public SettingsStore {
public:
    // The desktop's usual place: on Linux ~/.config/quendrix/quendrix.conf (under Qt's test
    // mode, the test folder that QStandardPaths gives instead).
    QtSettingsStore() = default;
    // A settings file of its own, in the INI form.
    explicit QtSettingsStore(QString fileName) : fileName_(std::move(fileName)) {}

    Remembered load() override;
    void saveWorkingFolder(const std::string& folder) override;
    void savePlayInBrowsers(bool play) override;
    void saveRecentPages(const std::vector<std::string>& pages) override;

    // Where the settings are kept.
    QString fileName() const;

private:
    std::unique_ptr<QSettings> open() const;

    QString fileName_;
};

}  // namespace quendrix
