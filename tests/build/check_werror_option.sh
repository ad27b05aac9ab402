#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A user's build never stops on a warning; a developer's with QUENDRIX_WERROR=ON does.
# Configures the core (no toolkit, nothing built) in temporary folders and reads the
# compile commands each gets.
#   check_werror_option.sh SOURCE_FOLDER
set -uo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# configure NAME OPTIONS...: prints whether the compile commands hold -Werror.
configure() {
    local name=$1
    shift
    if ! cmake -S "$source" -B "$work/$name" -G Ninja -DQUENDRIX_GUI=OFF -DQUENDRIX_TESTS=OFF \
        -DQUENDRIX_BENCH=OFF "$@" >"$work/$name.log" 2>&1; then
        cat "$work/$name.log"
        echo "configure failed"
        return
    fi
    if grep -q -- '-Werror\b' "$work/$name/compile_commands.json"; then echo "-Werror"; else echo "none"; fi
}

check() {
    local what=$1 expected=$2 got=$3
    if [ "$got" = "$expected" ]; then
        echo "ok   $what: $got"
    else
        echo "FAIL $what: $got, expected $expected"
        failures=$((failures + 1))
    fi
}

check "a user's release build" none "$(configure user -DCMAKE_BUILD_TYPE=Release)"
check "a user's default build" none "$(configure plain)"
check "a developer's build" -Werror "$(configure developer -DCMAKE_BUILD_TYPE=Release -DQUENDRIX_WERROR=ON)"
[ "$failures" -eq 0 ]
