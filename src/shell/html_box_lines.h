// SPDX-License-Identifier: MIT
// The preview box's lines. Lines are gathered and handed to the widget in one go when the
// writer is done or stops, so the box then holds exactly the lines written.
#pragma once

#include <string>
#include <string_view>

#include "page/joined_lines.h"
#include "page/page_writer.h"

class QPlainTextEdit;

namespace quendrix {

class HtmlBoxLines : public PreviewLines {
public:
    explicit HtmlBoxLines(QPlainTextEdit* box) : box_(box) {}
    void clear() override;
    void append(std::string_view line) override;
    void appendLines(std::string_view lines, std::size_t count) override;
    // Hands the gathered lines to the widget.
    void flush();
    // Line i (from 1); past the last line an empty text.
    std::string line(int i) const;

private:
    QPlainTextEdit* box_;
    JoinedLines pending_;
    bool cleared_ = false;  // the box's text is replaced at the next flush
};

}  // namespace quendrix
