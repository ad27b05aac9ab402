#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from debian/ as a distribution does (dpkg-buildpackage -us -uc
# -b), in a copy of the source tree so that the tree stays as it is, and checks it:
#   - lintian --pedantic, with its info and experimental tags too, finds nothing but the
#     notice every first upload gets (initial-upload-closes-no-bugs);
#   - desktop-file-validate and appstreamcli validate --no-net find nothing in the desktop
#     entry and the AppStream entry (but that appstreamcli does not know the TLD of the
#     reserved domain the entry's id is made of);
#   - the program is built with Debian's hardening (PIE, stack protector, fortified calls,
#     read-only relocations bound at start) and carries no .comment;
#   - its contents pass check_deb.sh, as the CPack package's do;
#   - CPack, run in the same build folder, makes the same package: the same files, modes,
#     control fields and, but for the program, the same bytes; lintian finds the same in it.
#   check_debian_build.sh SOURCE_FOLDER [PARALLEL_JOBS]
set -uo pipefail
source=$(cd "$1" && pwd)
jobs=${2:-2}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

problems=0
fail() {
    echo "FAIL: $*"
    problems=$((problems + 1))
}

for tool in dpkg-buildpackage dh lintian desktop-file-validate appstreamcli readelf cpack; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is not installed (scripts/setup --tests installs it)"
        exit 1
    }
done

# The copy: what git tracks and what it would track (a change not yet committed is built
# too), without the build folders; without git, the whole tree but its build folders.
version=$(cd "$source" && dpkg-parsechangelog -S Version)
tree="$work/quendrix-${version%-*}"
mkdir -p "$tree"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar --null -T - -cf -) | tar -xf - -C "$tree"
else
    (cd "$source" && tar --exclude=./.git --exclude=./build --exclude='./build-*' -cf - .) |
        tar -xf - -C "$tree"
fi

start=$SECONDS
if ! (cd "$tree" && dpkg-buildpackage -us -uc -b "-j$jobs") >"$work/build.log" 2>&1; then
    tail -n 60 "$work/build.log"
    echo "FAIL: dpkg-buildpackage failed"
    exit 1
fi
echo "dpkg-buildpackage: built in $((SECONDS - start)) s with $jobs parallel jobs"
changes="$work/quendrix_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes"
deb=$(ls "$work"/quendrix_"$version"_*.deb)
echo "packages: $(cd "$work" && echo ./*.deb | sed "s|\./||g")"

# lintian_findings PACKAGE...: lintian's findings, one a line, and a failure for each but
# the first-upload notice.
lintian_findings() {
    local findings code
    lintian -I -E --pedantic --tag-display-limit 0 "$@" >"$work/lintian.log" 2>&1
    code=$?
    findings=$(grep -E '^[EWIPXC]: ' "$work/lintian.log")
    echo "lintian --pedantic -I -E $(basename "$1"):"
    # 1 is a finding of an error, listed below; more is lintian itself failing.
    if [ "$code" -gt 1 ]; then
        cat "$work/lintian.log"
        fail "lintian could not check $(basename "$1")"
    fi
    if [ -z "$findings" ]; then
        echo "  (nothing)"
        return
    fi
    sed 's/^/  /' <<<"$findings"
    while read -r finding; do
        [[ "$finding" == "W: quendrix: initial-upload-closes-no-bugs "* ]] ||
            fail "lintian: $finding"
    done <<<"$findings"
}
lintian_findings "$changes"

root="$work/root"
dpkg-deb -x "$deb" "$root"

desktop="$root/usr/share/applications/quendrix.desktop"
if desktop_out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$desktop_out" ]; then
    echo "desktop-file-validate: nothing"
else
    fail "desktop-file-validate: $desktop_out"
fi

metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
appstream_out=$(appstreamcli validate --no-net "$metainfo" 2>&1)
appstream_code=$?
echo "appstreamcli validate --no-net:"
sed 's/^/  /' <<<"$appstream_out"
[ "$appstream_code" -eq 0 ] || fail "appstreamcli validate failed"
while read -r finding; do
    # The project's domain is under the reserved TLD .example, which the validator does not
    # know; the id is its reverse all the same.
    [[ "$finding" =~ ^I:\ example\.quendrix\.Quendrix:[0-9]+:\ cid-maybe-not-rdns\ example\.quendrix\.Quendrix$ ]] ||
        fail "appstreamcli: $finding"
done < <(grep -E '^[EWIP]: ' <<<"$appstream_out")

program="$root/usr/bin/quendrix"
before=$problems
header=$(readelf -h "$program")
dynamic=$(readelf -d "$program")
segments=$(readelf -l --wide "$program")
sections=$(readelf -S --wide "$program")
symbols=$(readelf --dyn-syms --wide "$program")
grep -Eq 'Type: +DYN' <<<"$header" || fail "the program is not position-independent"
grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || fail "the program is not bound at start (bindnow)"
grep -q 'GNU_RELRO' <<<"$segments" || fail "the program has no read-only relocations (relro)"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "the program has no stack protector"
grep -Eq ' __[a-z0-9_]+_chk(@|$)' <<<"$symbols" || fail "the program calls no fortified function"
grep -Eq ' \.comment ' <<<"$sections" && fail "the program keeps its .comment section"
[ "$problems" -eq "$before" ] && echo "hardening: PIE, bindnow, relro, stack protector, fortified calls; no .comment"

echo "contents (check_deb.sh):"
"$here/check_deb.sh" --deb "$deb" "$source" | sed 's/^/  /'
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "check_deb.sh found problems in the package"

# CPack in the build folder of the package's build: the same flags, the same package.
build=$(ls -d "$tree"/obj-*)
if ! (cd "$build" && cpack -G DEB -B "$work/cpack") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    fail "cpack failed in the package's build folder"
else
    cpack_deb=$(ls "$work"/cpack/*.deb)
    # Paths and modes; CPack leaves out the entry of the root folder itself.
    listing() { dpkg-deb -c "$1" | awk '$6 != "./" { print $1, $2, $6 }'; }
    diff <(listing "$deb") <(listing "$cpack_deb") >"$work/files.diff" ||
        fail "CPack's package holds other files than dpkg-buildpackage's: $(cat "$work/files.diff")"
    for field in Package Version Architecture Maintainer Depends Recommends Section Priority Homepage Description; do
        [ "$(dpkg-deb -f "$deb" "$field")" = "$(dpkg-deb -f "$cpack_deb" "$field")" ] ||
            fail "CPack's package has another $field: '$(dpkg-deb -f "$cpack_deb" "$field")'"
    done
    # The program differs (debhelper points it to its debug symbols); nothing else may.
    sums() { dpkg-deb --ctrl-tarfile "$1" | tar -xOf - ./md5sums | grep -v ' usr/bin/quendrix$' | sort -k 2; }
    diff <(sums "$deb") <(sums "$cpack_deb") >"$work/sums.diff" ||
        fail "files of CPack's package differ from dpkg-buildpackage's: $(cat "$work/sums.diff")"
    lintian_findings "$cpack_deb"
fi

if [ "$problems" -gt 0 ]; then
    echo "$problems problems in the Debian package"
    exit 1
fi
echo "the Debian package of debian/ and CPack's of the same build are the same, and clean"
