// SPDX-License-Identifier: MIT
// Reading the tags of a page as browsers do, for the few things the page reader looks for:
// tags with their attributes, the text of a title or a script, and the line each tag
// starts on. Comments, declarations and processing instructions are passed over; what lies
// between tags is only noted as there or not. Any bytes are read safely: a page cut off
// in the middle of a tag ends the scan, and the scanner tells so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quendrix {

struct HtmlAttribute {
    std::string name;        // ASCII letters in lower case
    std::string_view value;  // the bytes between the quotation marks, or as they stand
};

struct HtmlTag {
    bool end = false;  // an end tag: </name>
    std::string name;  // ASCII letters in lower case
    // In the order written, the first 64; a name written again is kept, and the first one
    // counts, as in browsers.
    std::vector<HtmlAttribute> attributes;
    std::string_view raw;  // from "<" to ">", both included
    int line = 0;          // 1-based; CR LF, LF and a lone CR each end a line
    // Text that is not blank stands between the tag before (or the page's start) and this
    // one; comments do not count.
    bool textBefore = false;
    // For an element whose content is plain text to the markup (title, script, style and
    // the like): that content, up to its end tag or the end of the page.
    std::string_view content;

    // The first attribute of that (lower-case) name, or none.
    const HtmlAttribute* attribute(std::string_view lowerName) const;
};

class HtmlScanner {
public:
    explicit HtmlScanner(std::string_view page) : page_(page) {}

    // The next tag; false at the end of the page, also when it ends inside a tag.
    bool next(HtmlTag& tag);

    // The page ended inside a tag, which began on this line (0 when it did not).
    int cutLine() const { return cutLine_; }

private:
    // The line of page_[at], counting on from the last place asked (places only grow).
    int lineAt(std::size_t at);
    bool readTag(HtmlTag& tag, std::size_t start);
    // Passes over a comment or another construct that starts with "<!", "<?" or "</" and
    // a character that begins no name.
    void skipComment(std::size_t start);

    std::string_view page_;
    std::size_t at_ = 0;
    std::size_t lineCountedTo_ = 0;
    int line_ = 1;
    int cutLine_ = 0;
};

// ASCII letters in lower case; every other byte as it stands.
std::string lowerAscii(std::string_view text);

// Character references and the entities that markup gives to its own characters (&amp;
// &quot; &lt; &gt; &apos; &nbsp;), in UTF-8 text, decoded in one pass. A numeric reference
// gives the character of its number, also where a browser would read a number from 128 to
// 159 as Windows-1252; a number that is no character's gives U+FFFD. Anything else that
// begins with "&" stays as it stands.
std::string decodeCharacterReferences(std::string_view utf8);

}  // namespace quendrix
