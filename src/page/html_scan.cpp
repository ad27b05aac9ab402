// SPDX-License-Identifier: MIT
#include "page/html_scan.h"

#include <array>
#include <cstdint>

#include "platform/charset.h"

namespace quendrix {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerText) {
    if (text.size() != lowerText.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != lowerText[i]) return false;
    return true;
}

// Elements whose content the markup takes as plain text, up to their own end tag.
constexpr std::array<std::string_view, 9> PlainTextElements = {
    "title", "script", "style", "textarea", "xmp", "iframe", "noembed", "noframes", "plaintext"};

constexpr std::size_t MaxAttributes = 64;

bool holdsPlainText(std::string_view name) {
    for (const std::string_view element : PlainTextElements)
        if (name == element) return true;
    return false;
}

}  // namespace

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lower(c);
    return out;
}

const HtmlAttribute* HtmlTag::attribute(std::string_view lowerName) const {
    for (const HtmlAttribute& entry : attributes)
        if (entry.name == lowerName) return &entry;
    return nullptr;
}

int HtmlScanner::lineAt(std::size_t at) {
    for (; lineCountedTo_ < at; ++lineCountedTo_) {
        const char c = page_[lineCountedTo_];
        if (c == '\n' || (c == '\r' && (lineCountedTo_ + 1 >= page_.size() ||
                                        page_[lineCountedTo_ + 1] != '\n')))
            ++line_;
    }
    return line_;
}

void HtmlScanner::skipComment(std::size_t start) {
    if (page_.substr(start, 4) == "<!--") {
        // "<!-->" and "<!--->" are comments already closed.
        const std::size_t close = page_.find("-->", start + 2);
        at_ = close == std::string_view::npos ? page_.size() : close + 3;
        return;
    }
    const std::size_t close = page_.find('>', start + 1);
    at_ = close == std::string_view::npos ? page_.size() : close + 1;
}

bool HtmlScanner::next(HtmlTag& tag) {
    bool text = false;
    const auto noteText = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && !text; ++i)
            if (!isSpace(page_[i])) text = true;
    };
    while (at_ < page_.size()) {
        const std::size_t open = page_.find('<', at_);
        if (open == std::string_view::npos) {
            at_ = page_.size();
            break;
        }
        noteText(at_, open);
        const char after = open + 1 < page_.size() ? page_[open + 1] : '\0';
        const bool endTag = after == '/';
        const char first = endTag ? (open + 2 < page_.size() ? page_[open + 2] : '\0') : after;
        if (isLetter(first)) {
            tag = HtmlTag{};
            tag.end = endTag;
            tag.textBefore = text;
            return readTag(tag, open);
        }
        if (after == '!' || after == '?' || endTag) {
            skipComment(open);
        } else {
            // A "<" that begins no tag is text.
            text = true;
            at_ = open + 1;
        }
    }
    return false;
}

bool HtmlScanner::readTag(HtmlTag& tag, std::size_t start) {
    tag.line = lineAt(start);
    std::size_t i = start + (tag.end ? 2 : 1);
    const auto cut = [&] {
        cutLine_ = tag.line;
        at_ = page_.size();
        return false;
    };
    while (i < page_.size() && !isSpace(page_[i]) && page_[i] != '/' && page_[i] != '>')
        tag.name.push_back(lower(page_[i++]));

    for (;;) {
        while (i < page_.size() && (isSpace(page_[i]) || page_[i] == '/')) ++i;
        if (i >= page_.size()) return cut();
        if (page_[i] == '>') break;
        HtmlAttribute attribute;
        // A name may begin with "=", which then is a character of the name.
        do {
            attribute.name.push_back(lower(page_[i++]));
        } while (i < page_.size() && !isSpace(page_[i]) && page_[i] != '/' && page_[i] != '>' &&
                 page_[i] != '=');
        while (i < page_.size() && isSpace(page_[i])) ++i;
        if (i < page_.size() && page_[i] == '=') {
            ++i;
            while (i < page_.size() && isSpace(page_[i])) ++i;
            if (i >= page_.size()) return cut();
            const char quote = page_[i];
            if (quote == '"' || quote == '\'') {
                const std::size_t close = page_.find(quote, i + 1);
                if (close == std::string_view::npos) return cut();
                attribute.value = page_.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const std::size_t from = i;
                while (i < page_.size() && !isSpace(page_[i]) && page_[i] != '>') ++i;
                attribute.value = page_.substr(from, i - from);
            }
        }
        // A tag of the page needs a few; a file made to exhaust memory gets no more.
        if (tag.attributes.size() < MaxAttributes) tag.attributes.push_back(std::move(attribute));
    }
    tag.raw = page_.substr(start, i + 1 - start);
    at_ = i + 1;

    if (!tag.end && holdsPlainText(tag.name)) {
        // The content ends at "</name" followed by a blank, "/" or ">".
        std::size_t close = at_;
        for (;; ++close) {
            close = page_.find("</", close);
            if (close == std::string_view::npos || tag.name == "plaintext") {
                close = page_.size();
                break;
            }
            const std::size_t after = close + 2 + tag.name.size();
            if (after <= page_.size() &&
                equalsIgnoringCase(page_.substr(close + 2, tag.name.size()), tag.name) &&
                (after == page_.size() || isSpace(page_[after]) || page_[after] == '/' ||
                 page_[after] == '>'))
                break;
        }
        tag.content = page_.substr(at_, close - at_);
        at_ = close;
    }
    return true;
}

std::string decodeCharacterReferences(std::string_view utf8) {
    struct Entity {
        std::string_view name;
        char32_t cp;
    };
    static constexpr std::array<Entity, 6> Named = {{{"amp;", '&'},
                                                     {"quot;", '"'},
                                                     {"lt;", '<'},
                                                     {"gt;", '>'},
                                                     {"apos;", '\''},
                                                     {"nbsp;", 0xA0}}};

    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t amp = utf8.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(utf8.substr(i));
            break;
        }
        out.append(utf8.substr(i, amp - i));
        i = amp + 1;
        const std::string_view rest = utf8.substr(i);
        if (!rest.empty() && rest[0] == '#') {
            const bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
            std::size_t k = hex ? 2 : 1;
            const std::size_t digitsFrom = k;
            std::uint32_t value = 0;
            bool tooLarge = false;
            for (; k < rest.size(); ++k) {
                const char c = rest[k];
                int digit = -1;
                if (c >= '0' && c <= '9')
                    digit = c - '0';
                else if (hex && lower(c) >= 'a' && lower(c) <= 'f')
                    digit = lower(c) - 'a' + 10;
                if (digit < 0) break;
                value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
                if (value > 0x10FFFF) {
                    tooLarge = true;
                    value = 0x110000;  // stays past the last character, however many digits follow
                }
            }
            if (k == digitsFrom) {
                out.push_back('&');  // "&#" without digits is text
                continue;
            }
            if (k < rest.size() && rest[k] == ';') ++k;
            appendUtf8(out, tooLarge || value == 0 ? char32_t{0xFFFD} : char32_t{value});
            i += k;
            continue;
        }
        bool named = false;
        for (const Entity& entity : Named) {
            if (rest.substr(0, entity.name.size()) == entity.name) {
                appendUtf8(out, entity.cp);
                i += entity.name.size();
                named = true;
                break;
            }
        }
        if (!named) out.push_back('&');
    }
    return out;
}

}  // namespace quendrix
