#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program with each command line of the table below and checks its exit code,
# which stream got the output and what the output says. No display is given: an option
# that ended anywhere but before the toolkit would make the program fail to start.
set -uo pipefail
program=$(realpath "$1")
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
# What the program remembers stays in the test's folder, never in the user's settings.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export QT_QPA_PLATFORM=xcb  # there is no X server: starting the toolkit would fail
failures=0

# check NAME EXPECTED_CODE OUT_PATTERN ERR_PATTERN -- ARGUMENTS...
# A pattern "-" means the stream must be empty.
check() {
    local name=$1 expected=$2 out_pattern=$3 err_pattern=$4
    shift 5
    (cd "$work" && exec timeout 20 "$program" "$@") >"$work/out" 2>"$work/err"
    local code=$?
    local problems=()
    [ "$code" -eq "$expected" ] || problems+=("exit code $code, expected $expected")
    for stream in out err; do
        local pattern=$out_pattern
        [ "$stream" = err ] && pattern=$err_pattern
        if [ "$pattern" = "-" ]; then
            [ -s "$work/$stream" ] && problems+=("std$stream is not empty")
        elif ! grep -Eq -- "$pattern" "$work/$stream"; then
            problems+=("std$stream does not match /$pattern/")
        fi
    done
    if [ ${#problems[@]} -gt 0 ]; then
        failures=$((failures + 1))
        echo "FAIL $name (quendrix $*): ${problems[*]}"
        echo "--- stdout"; cat "$work/out"; echo "--- stderr"; cat "$work/err"
    else
        echo "ok   $name"
    fi
}

usage='^Usage: quendrix \[options\] \[page\]$'
check "--help prints the usage and the options"   0 "$usage"           - -- --help
check "-h is --help"                              0 "$usage"           - -- -h
check "--help lists --version"                    0 '-v, --version'    - -- --help
check "--help-all lists the toolkit's options"    0 '--style <style>'  - -- --help-all
check "--help-all lists the platform option"      0 '--platform <'     - -- --help-all
check "--version prints the project's version"    0 "^quendrix ${version//./\\.}\$" - -- --version
check "-v is --version"                           0 "^quendrix ${version//./\\.}\$" - -- -v
check "an unknown option: the reason and usage"   2 - "Unknown option 'no-such-option'" -- --no-such-option
check "an unknown option: usage on stderr"        2 - "$usage"         -- --no-such-option
check "an unknown one-dash option"                2 - "Unknown option 'x'" -- -x
check "a second file name is not taken"           2 - "Unexpected argument 'b.htm'" -- a.htm b.htm
check "--help names the page to open"             0 '^  page +A page made with Quendrix' - -- --help
check "a toolkit option without its value"        2 - "Missing value after '-style'" -- -style
check "help wins over a toolkit option"           0 "$usage"           - -- -style fusion --help

# The toolkit's own options are not unknown: the program starts (on the offscreen platform
# here) and runs until it is stopped.
(cd "$work" && QT_QPA_PLATFORM=offscreen exec timeout 3 "$program" -style fusion -reverse) \
    >"$work/out" 2>"$work/err"
code=$?
if [ "$code" -eq 124 ]; then
    echo "ok   the toolkit's options start the program"
else
    failures=$((failures + 1))
    echo "FAIL the toolkit's options start the program: exit code $code, expected to run until stopped"
    cat "$work/err"
fi

# One page: the program starts with it and runs until it is stopped, the page or not.
(cd "$work" && QT_QPA_PLATFORM=offscreen exec timeout 3 "$program" page.htm) \
    >"$work/out" 2>"$work/err"
code=$?
if [ "$code" -eq 124 ]; then
    echo "ok   a page on the command line starts the program"
else
    failures=$((failures + 1))
    echo "FAIL a page on the command line starts the program: exit code $code, expected to run until stopped"
    cat "$work/err"
fi

[ "$failures" -eq 0 ] || { echo "$failures command lines failed"; exit 1; }
echo "every command line behaved"
