#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The driver's own outcomes: exit codes, reports with line numbers, the transcript, the
# implied end, the scratch folder kept on request.
set -u
drive=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expect_rc() {  # expected rc, description, command...
    local want=$1 what=$2
    shift 2
    output=$("$@" 2>&1)
    local rc=$?
    [ "$rc" = "$want" ] || fail "$what: exit $rc, expected $want; output:"$'\n'"$output"
}

expect_text() {  # description, text to find
    grep -qF -- "$2" <<<"$output" || fail "$1: no \"$2\" in:"$'\n'"$output"
}

expect_rc 0 "a script that matches" "$drive" matches.scn

expect_rc 1 "a script that differs" "$drive" differs.scn
expect_text "a changed line" 'differs.scn:3: expected "> A_width_box = "2" disabled", got "> A_width_box = "1" disabled"'
expect_text "a line too many" 'differs.scn:6: expected "> an extra line", got nothing'
expect_text "a missing line" 'differs.scn:8: expected "> a line that never comes", got nothing'

expect_rc 2 "an unknown command" "$drive" malformed.scn
expect_text "the line of the unknown command" 'malformed.scn:4: unknown command "frobnicate"'

# What remember and answer refuse, each with its line.
bad=$(mktemp -d)
while IFS='|' read -r line report; do
    printf '# a bad line\n%s\n' "$line" >"$bad/bad.scn"
    expect_rc 2 "$line" "$drive" "$bad/bad.scn"
    expect_text "$line" "bad.scn:2: $report"
done <<'LINES'
remember|remember: missing argument
remember colour red|remember: folder, play, recent or unusable expected: "colour"
remember folder|remember folder: missing argument
remember folder /a /b|remember folder: too many arguments
remember play yes|remember play: on or off expected: "yes"
remember unusable now|remember unusable: too many arguments
answer maybe|answer: yes, no or cancel expected: "maybe"
LINES
rm -rf -- "$bad"

# Every file starts with nothing remembered: what one file remembers is its own.
remembering=$(mktemp -d)
printf 'remember folder /a\nremember play on\nprint remembered\n> remembered folder "/a"\n> remembered play on\n> remembered recent\n' >"$remembering/first.scn"
printf 'print remembered\n> remembered folder ""\n> remembered play off\n> remembered recent\n' >"$remembering/second.scn"
expect_rc 0 "remembered settings stay with their file" "$drive" "$remembering/first.scn" "$remembering/second.scn"
rm -rf -- "$remembering"

expect_rc 1 "output at the implied end" "$drive" dial_left_up.scn
expect_text "the hang-up at the end" 'dial_left_up.scn:9: expected nothing more, got "> hang-up"'

expect_rc 1 "one of several differs" "$drive" matches.scn differs.scn matches.scn
expect_rc 2 "one of several cannot run" "$drive" differs.scn malformed.scn matches.scn
expect_rc 0 "several that match" "$drive" matches.scn matches.scn
expect_rc 2 "no script" "$drive"
expect_rc 2 "a script that is not there" "$drive" not-there.scn

expect_rc 0 "the transcript" "$drive" --print transcript.scn
[ "$output" = "$(cat transcript.expected)" ] || fail "transcript:"$'\n'"$output"

expect_rc 0 "a kept scratch folder" "$drive" --keep matches.scn
kept=$(sed -n 's/^# scratch folder: //p' <<<"$output")
if [ -n "$kept" ] && [ -f "$kept/a b/c.txt" ]; then rm -rf -- "$kept"; else fail "kept folder '$kept'"; fi

[ "$failures" = 0 ] && echo "all driver checks passed"
exit $((failures > 0))
