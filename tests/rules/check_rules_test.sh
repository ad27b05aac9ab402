#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The house-rule checks can fail: each is run on a copy of the tree with one fault planted,
# and must name that fault and exit 1. (Whether the tree itself passes is scripts/test's
# house-rules stage.)
# Usage: check_rules_test.sh SOURCE-TREE
set -uo pipefail
tree=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

expect() {  # expect DESCRIPTION WANTED-EXIT PATTERN COMMAND...
    local what=$1 wanted=$2 pattern=$3
    shift 3
    local out code
    out=$("$@" 2>&1)
    code=$?
    if [ "$code" -ne "$wanted" ] || ! grep -qE -- "$pattern" <<<"$out"; then
        echo "FAIL: $what: exit $code (wanted $wanted), output:"
        echo "$out" | tail -n 10
        status=1
    else
        echo "ok: $what"
    fi
}

# The layers, on a copy of src/.
cp -r "$tree/src" "$scratch/src"
echo '#include "shell/application.h"' >>"$scratch/src/platform/errors.h"
expect "an upward include from platform/ to shell/" 1 \
    'src/platform/errors.h:[0-9]+: platform/ includes "shell/application.h"' \
    "$tree/scripts/check_layers" "$scratch/src"
rm -rf "$scratch/src" && cp -r "$tree/src" "$scratch/src"
sed -i '0,/#include/s//#include <QString>\n#include/' "$scratch/src/project/project.h"
expect "a Qt header in the core" 1 'project/project.h:[0-9]+: the core \(project/\) includes the Qt header <QString>' \
    "$tree/scripts/check_layers" "$scratch/src"
mkdir -p "$scratch/src/gadgets" && echo '// x' >"$scratch/src/gadgets/x.h"
expect "a folder with no layer" 1 'src/gadgets/: a folder with no place' \
    "$tree/scripts/check_layers" "$scratch/src"

# The format, on a copy of the C++ files.
rm -rf "$scratch/src"
mkdir -p "$scratch/fmt"
cp "$tree/.clang-format" "$scratch/fmt/"
(cd "$tree" && git ls-files '*.cpp' '*.h' 2>/dev/null || find src tools tests bench fuzz -name '*.cpp' -o -name '*.h') |
    while read -r file; do mkdir -p "$scratch/fmt/$(dirname "$file")" && cp "$tree/$file" "$scratch/fmt/$file"; done
printf 'int  badly_formatted (int x){return x;}\n' >>"$scratch/fmt/src/platform/errors.cpp"
expect "a badly formatted line" 1 'src/platform/errors.cpp:[0-9]+:[0-9]+: error: code should be clang-formatted' \
    "$tree/scripts/check_format" "$scratch/fmt"

# The licence lines, on a copy of two files.
mkdir -p "$scratch/lic/src/platform" "$scratch/lic/scripts"
printf '// SPDX-License-Identifier: MIT\nint a;\n' >"$scratch/lic/src/platform/a.cpp"
printf '#!/bin/sh\n# SPDX-License-Identifier: MIT\n' >"$scratch/lic/scripts/tool"
expect "licence lines present" 0 "every source file names its licence" "$tree/scripts/check_spdx" "$scratch/lic"
printf 'int b;\n' >"$scratch/lic/src/platform/b.h"
expect "a file without a licence line" 1 'src/platform/b.h: no "SPDX-License-Identifier: MIT" line' \
    "$tree/scripts/check_spdx" "$scratch/lic"

# The source lists, on a small tree of their own.
mkdir -p "$scratch/cm/src/platform"
printf 'add_library(p STATIC a.cpp)\n' >"$scratch/cm/src/platform/CMakeLists.txt"
printf 'int a;\n' >"$scratch/cm/src/platform/a.cpp"
expect "every source named" 0 "CMake names every C\\+\\+ source file" "$tree/scripts/check_sources" "$scratch/cm"
printf 'int b;\n' >"$scratch/cm/src/platform/b.cpp"
expect "a source file named nowhere" 1 'src/platform/b.cpp: named in no CMakeLists.txt' \
    "$tree/scripts/check_sources" "$scratch/cm"
printf 'file(GLOB s CONFIGURE_DEPENDS *.cpp)\nadd_library(p STATIC ${s} b.cpp)\n' >"$scratch/cm/src/platform/CMakeLists.txt"
expect "a glob over sources" 1 'src/platform/CMakeLists.txt:1: gathers C\+\+ files with file\(GLOB\)' \
    "$tree/scripts/check_sources" "$scratch/cm"
exit $status
