#!/usr/bin/env bash
# Checks the source package that build_package.sh built as the archive takes
# it: format 3.0 (quilt), an upstream tarball of the sources without debian/
# and a Debian tarball of debian/ alone, which dpkg-source unpacks into the
# checkout's files, and lintian (pedantic) finds no error and no warning.
# Usage: check_source_package.sh PACKAGE_DIR
set -euo pipefail
dir="$(realpath "$1")"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
version="$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

dsc="$dir/tonvera_$version.dsc"
orig="$dir/tonvera_${version%-*}.orig.tar.xz"
debian="$dir/tonvera_$version.debian.tar.xz"
for file in "$dsc" "$orig" "$debian"; do
  [ -s "$file" ] || fail "no $(basename "$file") in $dir: $(ls "$dir")"
done
grep -qx 'Format: 3.0 (quilt)' "$dsc" || fail "$(basename "$dsc") is not 3.0 (quilt): $(cat "$dsc")"
tar -tJf "$orig" >"$work/orig"
tar -tJf "$debian" >"$work/debian"
if grep -E '^[^/]+/debian/' "$work/orig"; then fail "the upstream tarball holds debian/"; fi
if grep -v '^debian/' "$work/debian"; then fail "the Debian tarball holds more than debian/"; fi

# Unpacked, the source package is the checkout: the files git knows, or
# without git every file but those of builds and of git itself. A checkout
# on a machine without git lists the same files as git does.
dpkg-source -x "$dsc" "$work/unpacked" >/dev/null
(cd "$work/unpacked" && find . -type f ! -path './.pc/*' -printf '%P\n' | LC_ALL=C sort) \
  >"$work/unpacked.list"
bash "$source_dir/scripts/source-files.sh" | tr '\0' '\n' >"$work/checkout.list"
diff "$work/checkout.list" "$work/unpacked.list" ||
  fail "the unpacked source package is not the checkout's files (> only unpacked, < only checkout)"
GIT_DIR=/nonexistent bash "$source_dir/scripts/source-files.sh" | tr '\0' '\n' >"$work/without-git.list"
diff "$work/checkout.list" "$work/without-git.list" ||
  fail "without git the checkout's files are others (> only without git)"

lintian -EvI --pedantic "$dsc" >"$work/lintian" 2>&1 || { cat "$work/lintian"; fail "lintian failed"; }
grep -v '^N: ' "$work/lintian" || true
if grep -qE '^(E|W): ' "$work/lintian"; then
  fail "lintian reports errors or warnings on the source package"
fi
echo "$(basename "$dsc"), $(basename "$orig"), $(basename "$debian"): OK"
