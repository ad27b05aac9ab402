// SPDX-License-Identifier: MIT
#include "widgets/single_line_validator.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <string>

#include "platform/single_line.h"

namespace quendrix {

namespace {

bool needsCleaning(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\0' || c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029);
    });
}

}  // namespace

QString cleanedSingleLine(const QString& text) {
    // Most texts hold no break: they are left alone, so nothing that UTF-8 cannot carry (a
    // lone surrogate) is touched by the round trip.
    if (!needsCleaning(text)) return text;
    const QByteArray utf8 = text.toUtf8();
    const std::string cleaned =
        cleanSingleLine(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    return QString::fromUtf8(cleaned.data(), static_cast<qsizetype>(cleaned.size()));
}

QValidator::State SingleLineValidator::validate(QString& input, int& position) const {
    if (needsCleaning(input)) {
        // The cursor keeps its place among the characters before it.
        const qsizetype before = cleanedSingleLine(input.left(position)).size();
        input = cleanedSingleLine(input);
        position = static_cast<int>(std::min<qsizetype>(before, input.size()));
    }
    return Acceptable;
}

void SingleLineValidator::fixup(QString& input) const {
    input = cleanedSingleLine(input);
}

void keepSingleLine(QLineEdit* edit) {
    edit->setValidator(new SingleLineValidator(edit));
}

void keepSingleLine(QComboBox* box) {
    box->setValidator(new SingleLineValidator(box));
}

}  // namespace quendrix
