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
template <bool Quotes>
void appendEscaped(std::string& out, std::string_view text) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool special = c == '&' || c == '<' || (Quotes && (c == '"' || c == '>'));
        if (!special) continue;
        out.append(text.data() + run, i - run).append(entityOf(c));
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

}  // namespace

void appendAttributeValue(std::string& out, std::string_view text) {
    appendEscaped<true>(out, text);
}

void appendElementText(std::string& out, std::string_view text) {
    appendEscaped<false>(out, text);
}

}  // namespace quendrix
