// SPDX-License-Identifier: MIT
#include "shell/html_box_lines.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace quendrix {

void HtmlBoxLines::clear() {
    pending_.clear();
    cleared_ = true;
}

void HtmlBoxLines::append(std::string_view line) {
    // Gathered as the writer gives them and converted once, at the flush.
    pending_.append(line);
}

void HtmlBoxLines::appendLines(std::string_view lines, std::size_t count) {
    pending_.appendLines(lines, count);
}

void HtmlBoxLines::flush() {
    const std::string_view text = pending_.text();
    if (cleared_) {
        // One replacement of the whole text: far cheaper than a line at a time.
        box_->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    } else if (pending_.lineCount() > 0) {
        box_->appendPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    pending_.clear();
    cleared_ = false;
}

std::string HtmlBoxLines::line(int i) const {
    const QTextDocument* document = box_->document();
    if (i < 1 || document->isEmpty()) return {};
    const QTextBlock block = document->findBlockByNumber(i - 1);
    return block.isValid() ? block.text().toUtf8().toStdString() : std::string();
}

}  // namespace quendrix
