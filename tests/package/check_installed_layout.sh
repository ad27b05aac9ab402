#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program installed (into a DESTDIR, under the prefix /usr) and started from another
# folder finds its own files where they were installed: Help opens the installed help page,
# and a page written with the player ticked gets the installed player beside it. The host
# is the program with those two steps done for it, placed beside the installed program.
#   check_installed_layout.sh BUILD_FOLDER HOST
set -uo pipefail
build=$1
host=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "the install failed"; exit 1; }
root="$work/root/usr"
data="$root/share/quendrix"
[ -f "$data/Quendrix Help.htm" ] || fail "no help page installed in $data"
[ -f "$data/quendrix-player.js" ] || fail "no player installed in $data"
cp "$host" "$root/bin/quendrix-installed-host"

# Started elsewhere, with no desktop data folder of the machine's own and settings of its own.
mkdir -p "$work/elsewhere" "$work/site"
output=$(cd "$work/elsewhere" &&
    QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_DATA_DIRS="$work/no-data" timeout 60 "$root/bin/quendrix-installed-host" "$work/site" 2>&1)
code=$?
[ "$code" -eq 0 ] || fail "the program ended with $code: $output"
grep -qxF "shell-open $data/Quendrix Help.htm" <<<"$output" ||
    fail "Help did not open the installed help page: $output"
grep -q "^error" <<<"$output" && fail "an error box: $output"
if [ -f "$work/site/quendrix-player.js" ]; then
    cmp -s "$data/quendrix-player.js" "$work/site/quendrix-player.js" ||
        fail "the player beside the page is not the installed one"
else
    fail "no player beside the page"
fi
grep -q 'quendrix-player.js' "$work/site/Sample .htm" 2>/dev/null ||
    fail "the page does not name the player"

# Without an installed player the page is written, and the error box says why it will not play.
rm "$data/quendrix-player.js"
rm -f "$work/site/quendrix-player.js"
output=$(cd "$work/elsewhere" &&
    QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_DATA_DIRS="$work/no-data" timeout 60 "$root/bin/quendrix-installed-host" "$work/site" 2>&1)
grep -qF "error The show will not play in today's browsers" <<<"$output" ||
    fail "no error box for a player that is not installed: $output"

[ "$failures" -eq 0 ] || exit 1
echo "installed under $root and started elsewhere: the help page and the player were found"
