// SPDX-License-Identifier: MIT
// Finding the slide show in a page: the first Quendrix applet with its parameters, the
// paragraph that holds it, the page's title, the player's script line and the character set
// that the page names. Everything is bytes of the page, as the tags hold them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "page/html_scan.h"

namespace quendrix {

struct AppletScan {
    std::optional<HtmlTag> applet;  // <applet code=quendrix1 ...>, the first one
    int appletEndLine = 0;          // the line of its </applet>, 0 when it has none
    // The page ended inside a tag before the applet's end, on this line (0 when not).
    int cutLine = 0;
    std::optional<HtmlTag> paragraph;  // the <p> that holds the applet, if one does
    std::optional<std::string_view> title;
    bool playerScript = false;
    bool utf8 = false;  // a <meta> tag names UTF-8
    struct Param {
        std::string_view name, value;
        int line;
    };
    std::vector<Param> params;  // the applet's <param> tags that have a name, in order
};

AppletScan scanForApplet(std::string_view page);

}  // namespace quendrix
