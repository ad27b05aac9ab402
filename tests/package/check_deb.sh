#!/usr/bin/env bash
# Builds the Debian package from the install rules and checks what it holds, unpacked into
# a temporary folder (never installed on this machine).
set -euo pipefail
build=$1
prefix=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -f "$deb" Package Depends > "$work/control"

fail() { echo "FAIL: $*"; exit 1; }
root="$work/root$prefix"
[ -x "$root/bin/quendrix" ] || fail "no program at $prefix/bin/quendrix"
[ -f "$root/share/quendrix/Quendrix Help.htm" ] || fail "no help page in $prefix/share/quendrix"
cmp -s "$root/share/quendrix/quendrix-player.js" "$(dirname "$0")/../../player/quendrix-player.js" ||
  fail "no player, or another one, in $prefix/share/quendrix"
[ -f "$root/share/quendrix/quendrix-player.test.js" ] && fail "the player's tests are in the package"
[ -f "$root/share/icons/hicolor/scalable/apps/quendrix.svg" ] || fail "no icon"
desktop="$root/share/applications/quendrix.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx "Exec=$prefix/bin/quendrix" "$desktop" || fail "Exec does not name the installed program"
grep -qx "Path=$prefix/share/quendrix" "$desktop" || fail "Path is not the program's data folder"
grep -qx "Icon=quendrix" "$desktop" || fail "Icon is not the installed icon"
grep -q '^Package: quendrix$' "$work/control" || fail "package name"
grep -q '^Depends: .*libqt6widgets6' "$work/control" || fail "no dependency on Qt Widgets: $(cat "$work/control")"
echo "package holds program, help page, player, icon and desktop entry; depends on Qt Widgets"
