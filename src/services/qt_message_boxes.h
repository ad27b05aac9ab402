// SPDX-License-Identifier: MIT
// Message boxes over QMessageBox: the one place the program shows them.
#pragma once

#include "services/services.h"

namespace quendrix {

class QtMessageBoxes final : public MessageBoxes {
public:
    void message(const QString& caption, const QString& text) override;
    void information(const QString& caption, const QString& text) override;
    bool question(const QString& caption, const QString& text) override;
    Answer ask(const QString& caption, const QString& text, bool withCancel,
               Answer defaultAnswer) override;
    void error(const QString& caption, const QString& text) override;
};

}  // namespace quendrix
