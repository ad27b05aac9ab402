#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# quendrix-drive --help: exit code 0, its usage and options, and a command list of which
# every command is explained in the contributor's guide to the scenario language.
set -uo pipefail
drive=$1
guide=$2
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

help=$("$drive" --help 2>/dev/null)
code=$?
[ "$code" -eq 0 ] || fail "--help exited with $code"
for option in --print --keep --help; do
    grep -q -- "^  $option " <<<"$help" || fail "--help does not list $option"
done
commands=$(sed -n '/^Commands:$/,/^$/p' <<<"$help" | awk 'NR > 1 && NF { print $1 }')
[ "$(wc -l <<<"$commands")" -ge 20 ] || fail "--help lists only: $commands"
while read -r command; do
    grep -q "^| \`$command\b" "$guide" || fail "the guide has no row for the command '$command'"
done <<<"$commands"

# An option the driver does not know: the usage, with --help named, on standard error.
"$drive" --no-such-option >/dev/null 2>"${TMPDIR:-/tmp}/drive-usage.$$"
code=$?
[ "$code" -eq 2 ] || fail "an unknown option exited with $code, expected 2"
grep -q -- "--help" "${TMPDIR:-/tmp}/drive-usage.$$" || fail "the usage does not name --help"
rm -f "${TMPDIR:-/tmp}/drive-usage.$$"

[ "$failures" -eq 0 ] || exit 1
echo "quendrix-drive --help lists $(wc -l <<<"$commands") commands, each in the guide"
