#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/run as a newcomer meets it on a machine without a display: it says that Quendrix
# runs on a virtual screen, where the screenshot goes and that Ctrl+C stops it; with
# --screenshot it saves a PNG picture of the main window; Ctrl+C (SIGINT to its group of
# processes, as a terminal sends it) stops the program and the virtual screen.
#   check_run_script.sh SOURCE_FOLDER BUILD_FOLDER
set -uo pipefail
source=$1
build=$2
work=$(mktemp -d)
group=""
picture="$build/screenshots/run-main_window.png"
# A picture the developer saved before is put back afterwards.
[ -f "$picture" ] && mv "$picture" "$work/saved-before.png"
cleanup() {
    [ -n "$group" ] && kill -KILL -- "-$group" 2>/dev/null
    rm -f "$picture"
    [ -f "$work/saved-before.png" ] && mv "$work/saved-before.png" "$picture"
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in xvfb-run xwd xwininfo xwdtopnm pnmtopng; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup installs it)"; exit 0; }
done

# A group of processes of its own, so that the interrupt reaches exactly what it started.
env -u DISPLAY -u WAYLAND_DISPLAY QUENDRIX_RUN_BUILD_DIR="$build" \
    setsid "$source/scripts/run" --screenshot </dev/null >"$work/out" 2>&1 &
group=$!
for _ in $(seq 1 150); do
    grep -q "screenshot of the main window saved\|could not\|did not appear" "$work/out" && break
    kill -0 "$group" 2>/dev/null || break
    sleep 0.2
done

out=$(cat "$work/out")
grep -q "no display" <<<"$out" || fail "it does not say that there is no display"
grep -q "virtual screen" <<<"$out" || fail "it does not say that Quendrix runs on a virtual screen"
grep -q "saved into .*screenshots/" <<<"$out" || fail "it does not say where the screenshot goes"
grep -q "Ctrl+C" <<<"$out" || fail "it does not say that Ctrl+C stops it"

if grep -q "screenshot of the main window saved" <<<"$out" && [ -s "$picture" ]; then
    # A PNG file; its header gives the picture's size, the main window's.
    [ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
        fail "the screenshot is not a PNG file"
    width=$(od -An -tu1 -j16 -N4 "$picture" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
    height=$(od -An -tu1 -j20 -N4 "$picture" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
    if [ "$width" -lt 300 ] || [ "$height" -lt 200 ]; then
        fail "the screenshot is ${width}x${height}, not a window"
    fi
else
    fail "no screenshot of the main window was saved"
fi

kill -0 "$group" 2>/dev/null || fail "Quendrix did not keep running after the screenshot"
kill -INT -- "-$group" 2>/dev/null
for _ in $(seq 1 50); do
    pgrep -g "$group" >/dev/null || break
    sleep 0.2
done
if pgrep -g "$group" >/dev/null; then
    fail "Ctrl+C left running: $(pgrep -a -g "$group" | tr '\n' ';')"
else
    group=""
fi

if [ "$failures" -gt 0 ]; then
    echo "--- what scripts/run printed"
    echo "$out"
    exit 1
fi
echo "scripts/run explained the virtual screen, saved ${width}x${height} of the main window and stopped on Ctrl+C"
