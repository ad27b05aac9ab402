// SPDX-License-Identifier: MIT
// Keeps a one-line field free of line breaks: a text pasted, typed or set from code is
// cleaned as it enters the field, so what the field shows is what is written. As a
// validator it works inside the edit's own change, so the field's change handler runs once,
// with the cleaned text.
#pragma once

#include <QValidator>

class QComboBox;
class QLineEdit;

namespace quendrix {

class SingleLineValidator final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;
};

// The cleaning of a field's text: each break one blank, NUL dropped.
QString cleanedSingleLine(const QString& text);

// Installs the cleaning on the edit, and on the edit of an editable combo box.
void keepSingleLine(QLineEdit* edit);
void keepSingleLine(QComboBox* box);

}  // namespace quendrix
