#include "page/markup.h"

#include <cstring>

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

// Nearly every run is a few bytes long: copied in fixed-size moves, without a library call.
[[gnu::always_inline]] inline char* put(char* out, const char* bytes, std::size_t size) {
    if (size >= 8 && size <= 16) {
        std::memcpy(out, bytes, 8);
        std::memcpy(out + size - 8, bytes + size - 8, 8);
    } else if (size >= 4 && size < 8) {
        std::memcpy(out, bytes, 4);
        std::memcpy(out + size - 4, bytes + size - 4, 4);
    } else if (size < 4) {
        for (std::size_t i = 0; i < size; ++i) out[i] = bytes[i];
    } else {
        std::memcpy(out, bytes, size);
    }
    return out + size;
}

// Copies runs without a special character in one piece: nearly every value is such a run.
template <bool Quotes>
char* writeEscaped(char* out, std::string_view text) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool special = c == '&' || c == '<' || (Quotes && (c == '"' || c == '>'));
        if (!special) continue;
        out = put(out, text.data() + run, i - run);
        const std::string_view entity = entityOf(c);
        out = put(out, entity.data(), entity.size());
        run = i + 1;
    }
    return put(out, text.data() + run, text.size() - run);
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
