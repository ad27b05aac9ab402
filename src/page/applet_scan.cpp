// SPDX-License-Identifier: MIT
#include "page/applet_scan.h"

#include <algorithm>
#include <string>

#include "platform/player_copy.h"

namespace quendrix {

namespace {

// Spaces and quotes are dropped wherever they stand and case is ignored, so " 'UTF-8'" is reduced
// to utf-8 and matches.
bool namesUtf8(std::string_view charset) {
    std::string name = lowerAscii(charset);
    name.erase(std::remove_if(name.begin(), name.end(),
                              [](char c) { return c == ' ' || c == '"' || c == '\''; }),
               name.end());
    return name == "utf-8" || name == "utf8";
}

// <meta charset="utf-8">, or the older <meta http-equiv=... content="text/html; charset=utf-8">.
bool metaNamesUtf8(const HtmlTag& meta) {
    // A charset attribute settles the answer alone; content is not consulted even when the charset
    // names another encoding.
    if (const HtmlAttribute* charset = meta.attribute("charset")) return namesUtf8(charset->value);
    if (const HtmlAttribute* content = meta.attribute("content")) {
        const std::string text = lowerAscii(content->value);
        const std::size_t at = text.find("charset=");
        if (at == std::string::npos) return false;
        // The 8 is the length of "charset=". From "text/html; charset=utf-8; x" this leaves
        // "utf-8; x", and the cut at the semicolon leaves "utf-8"; with no semicolon the whole
        // rest is taken.
        const std::string_view rest = std::string_view(text).substr(at + 8);
        return namesUtf8(rest.substr(0, rest.find(';')));
    }
    return false;
}

bool isQuendrixApplet(const HtmlTag& tag) {
    if (tag.end || tag.name != "applet") return false;
    const HtmlAttribute* code = tag.attribute("code");
    if (!code) return false;
    // Character references are decoded before the comparison, so a class name written with them is
    // still recognised.
    const std::string name = lowerAscii(decodeCharacterReferences(std::string(code->value)));
    return name == "quendrix1" || name == "quendrix1.class";
}

bool namesPlayer(const HtmlTag& tag) {
    const HtmlAttribute* src = tag.attribute("src");
    if (tag.end || tag.name != "script" || !src) return false;
    const std::string_view path = src->value;
    const std::size_t slash = path.find_last_of("/\\");
    // Only the part after the last slash or backslash counts, so the script may lie in any folder;
    // unlike the applet's name, it must match in case.
    return path.substr(slash == std::string_view::npos ? 0 : slash + 1) == PlayerFileName;
}

}  // namespace

// Makes one pass over the page. Encoding, title and player script are looked for throughout, while
// `place` confines the parameters to the first matching applet; later applets are ignored.
AppletScan scanForApplet(std::string_view page) {
    AppletScan found;
    enum class Place { Before, Inside, After } place = Place::Before;
    HtmlScanner scanner(page);
    std::optional<HtmlTag> paragraph;
    for (HtmlTag tag; scanner.next(tag);) {
        // These checks come before the switch because it may move the tag's contents away.
        if (!tag.end && tag.name == "meta" && metaNamesUtf8(tag)) found.utf8 = true;
        if (!tag.end && tag.name == "title" && !found.title) found.title = tag.content;
        if (namesPlayer(tag)) found.playerScript = true;
        switch (place) {
            case Place::Before:
                if (isQuendrixApplet(tag)) {
                    // A paragraph holds the applet when only comments stand between them.
                    if (paragraph && !tag.textBefore) found.paragraph = paragraph;
                    found.applet = std::move(tag);
                    place = Place::Inside;
                } else if (!tag.end && tag.name == "p") {
                    paragraph = tag;
                } else {
                    // Any other tag between, even a closing p, means the paragraph does not
                    // directly hold the applet.
                    paragraph.reset();
                }
                break;
            case Place::Inside:
                if (tag.end && tag.name == "applet") {
                    found.appletEndLine = tag.line;
                    place = Place::After;
                } else if (!tag.end && tag.name == "param") {
                    const HtmlAttribute* name = tag.attribute("name");
                    const HtmlAttribute* value = tag.attribute("value");
                    // A param without a name is dropped; one without a value is kept with an empty
                    // one. Repeated names all stay, in page order.
                    if (name)
                        found.params.push_back(
                            {name->value, value ? value->value : std::string_view(), tag.line});
                }
                break;
            case Place::After:
                break;
        }
    }
    // A page cut off after the applet's end has lost nothing of the show.
    if (place != Place::After) found.cutLine = scanner.cutLine();
    return found;
}
}  // namespace quendrix
