#include "page/markup.h"

#include "page/short_copy.h"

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
char* writeEscaped(char* out, std::string_view text) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool special = c == '&' || c == '<' || (Quotes && (c == '"' || c == '>'));
        if (!special) continue;
        out = copyShort(out, text.data() + run, i - run);
        const std::string_view entity = entityOf(c);
        out = copyShort(out, entity.data(), entity.size());
        run = i + 1;
    }
    return copyShort(out, text.data() + run, text.size() - run);
}

template <bool Quotes>
void appendEscaped(std::string& out, std::string_view text) {
    const std::size_t at = out.size();
    out.resize(at + escapedSizeLimit(text.size()));
    out.resize(static_cast<std::size_t>(writeEscaped<Quotes>(out.data() + at, text) - out.data()));
}

}  // namespace

char* writeAttributeValue(char* out, std::string_view text) {
    return writeEscaped<true>(out, text);
}

char* writeElementText(char* out, std::string_view text) {
    return writeEscaped<false>(out, text);
}

void appendAttributeValue(std::string& out, std::string_view text) {
    appendEscaped<true>(out, text);
}

void appendElementText(std::string& out, std::string_view text) {
    appendEscaped<false>(out, text);
}

}  // namespace quendrix
