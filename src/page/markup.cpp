#include "page/markup.h"

namespace quendrix {

namespace {

std::string_view entityOf(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '"':
            return "&quot;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        default:
            return {};
    }
}

// Copies runs without a special character in one piece: nearly every value is such a run.
void appendEscaped(std::string& out, std::string_view text, std::string_view special) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = text.find_first_of(special, at);
        if (next == std::string_view::npos) {
            out.append(text.substr(at));
            return;
        }
        out.append(text.substr(at, next - at)).append(entityOf(text[next]));
        at = next + 1;
    }
}

}  // namespace

void appendAttributeValue(std::string& out, std::string_view text) {
    appendEscaped(out, text, "&\"<>");
}

void appendElementText(std::string& out, std::string_view text) {
    appendEscaped(out, text, "&<");
}

}  // namespace quendrix
