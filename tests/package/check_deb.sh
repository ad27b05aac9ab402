#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from the install rules and checks what it holds, unpacked into
# a temporary folder (never installed on this machine): the program, stripped and working;
# the help page, icon and desktop entry; the copyright, changelog, manual page and
# software-centre entry a distribution asks for; and what desktop-file-validate,
# appstreamcli and lintian say of them, each where it is installed.
#   check_deb.sh BUILD_FOLDER SOURCE_FOLDER      the package CPack makes of the build folder
#   check_deb.sh --deb PACKAGE SOURCE_FOLDER     a package built before (check_debian_build.sh)
set -uo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "$build" = --deb ]; then
    deb=$2
    source=$3
else
    (cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
        cat "$work/cpack.log"
        exit 1
    }
    deb=$(ls "$work"/out/*.deb)
fi
dpkg-deb -x "$deb" "$work/root"
version=$(dpkg-deb -f "$deb" Version)

problems=0
fail() {
    echo "FAIL: $*"
    problems=$((problems + 1))
}
has() { [ -f "$work/root/$1" ] || fail "no $1 in the package"; }

# The package is a system package.
root="$work/root/usr"
program="$root/bin/quendrix"
if [ -x "$program" ]; then
    sections=$(readelf -S --wide "$program")
    if grep -Eq '\.symtab|\.debug_' <<<"$sections"; then
        fail "the program is not stripped"
    fi
    # The stripped program still runs: --version needs no display.
    printed=$(env -u DISPLAY "$program" --version 2>&1)
    [ "$printed" = "quendrix ${version%-*}" ] || fail "--version of the packaged program printed '$printed'"
else
    fail "no program at /usr/bin/quendrix"
fi
has "usr/share/quendrix/Quendrix Help.htm"
has usr/share/icons/hicolor/scalable/apps/quendrix.svg

# The slide-show player, and none of its tests.
cmp -s "$root/share/quendrix/quendrix-player.js" "$source/player/quendrix-player.js" ||
    fail "no player, or another one, in /usr/share/quendrix"
if [ -f "$root/share/quendrix/quendrix-player.test.js" ]; then
    fail "the player's tests are in the package"
fi

desktop="$root/share/applications/quendrix.desktop"
if [ -f "$desktop" ]; then
    grep -qx "Exec=/usr/bin/quendrix %f" "$desktop" || fail "Exec does not name the installed program with a page"
    # The program finds its own files itself, and the folder it starts in is the user's.
    grep -q "^Path=" "$desktop" && fail "the desktop entry sets the folder the program starts in"
    # A page can be handed over, but HTML files are no type of its own.
    grep -q "^MimeType=" "$desktop" && fail "the desktop entry claims a file type"
    grep -qx "Icon=quendrix" "$desktop" || fail "Icon is not the installed icon"
else
    fail "no desktop entry"
fi

copyright="$root/share/doc/quendrix/copyright"
if [ -f "$copyright" ]; then
    head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "the copyright file is not machine-readable (no Format line)"
    grep -qx 'Copyright: 2026 The Quendrix developers' "$copyright" || fail "the copyright file names no holder"
    grep -qx 'License: Expat' "$copyright" || fail "the copyright file names no licence"
    # The licence text (after the last "License: Expat") is the LICENSE file's.
    diff <(awk '/^License: Expat$/ { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' \
        "$copyright" | sed 's/^ //; s/^\.$//') \
        <(sed -n '/^Permission/,$p' "$source/LICENSE") >/dev/null ||
        fail "the licence text of the copyright file differs from LICENSE"
else
    fail "no /usr/share/doc/quendrix/copyright"
fi

changelog="$root/share/doc/quendrix/changelog.Debian.gz"
if [ -f "$changelog" ]; then
    first=$(gzip -dc "$changelog" | head -n 1)
    [[ "$first" == "quendrix ($version) "* ]] ||
        fail "the changelog's first entry '$first' is not of version $version"
else
    fail "no /usr/share/doc/quendrix/changelog.Debian.gz"
fi

manual="$root/share/man/man1/quendrix.1.gz"
if [ -f "$manual" ]; then
    gzip -dc "$manual" >"$work/quendrix.1"
    for option in '\\-\\-help' '\\-\\-version' '\\-\\-help\\-all'; do
        grep -q -- "$option" "$work/quendrix.1" || fail "the manual page does not name $option"
    done
    if command -v man >/dev/null; then
        warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$work/quendrix.1" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man reports: $warnings"
    fi
else
    fail "no manual page quendrix.1.gz in /usr/share/man/man1"
fi

metainfo=$(find "$root/share/metainfo" -name '*.metainfo.xml' 2>/dev/null | head -n 1)
if [ -n "$metainfo" ]; then
    id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
    [ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "the metainfo file is not named after its id '$id'"
    grep -q '<launchable type="desktop-id">quendrix.desktop</launchable>' "$metainfo" ||
        fail "the metainfo does not launch the desktop entry"
    # Every picture of the README is one of its screenshots.
    while read -r picture; do
        grep -q "/$(basename "$picture")</image>" "$metainfo" || fail "the metainfo does not name $picture"
    done < <(grep -o 'docs/[A-Za-z0-9_-]*\.png' "$source/README.md" | sort -u)
else
    fail "no AppStream metainfo in /usr/share/metainfo"
fi

grep -q '^Package: quendrix$' <(dpkg-deb -f "$deb" Package | sed 's/^/Package: /') || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "no dependency on Qt Widgets: $depends"

# The checkers a distribution runs, where they are installed.
validate() {
    local tool=$1
    shift
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        return
    fi
    if "$@" >"$work/$tool.log" 2>&1; then
        echo "$tool: clean"
    else
        fail "$tool:"
        cat "$work/$tool.log"
    fi
}
validate desktop-file-validate desktop-file-validate "$desktop"
validate appstreamcli appstreamcli validate --no-net "$metainfo"
# lintian's errors; its warnings are shown.
validate lintian lintian --fail-on error --tag-display-limit 0 "$deb"
[ -f "$work/lintian.log" ] && grep -E '^[WE]: ' "$work/lintian.log"

if [ "$problems" -gt 0 ]; then
    echo "$problems problems in $(basename "$deb")"
    exit 1
fi
echo "$(basename "$deb"): stripped program, help page, icon, desktop entry, copyright, changelog,"
echo "manual page and AppStream metainfo; depends on Qt Widgets"
