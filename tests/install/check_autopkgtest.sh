#!/usr/bin/env bash
# Runs the package's autopkgtest (debian/tests) as the archive's test beds
# do, with the null runner: autopkgtest installs the built package and what
# its tests need on this system, unpacks the source package and runs its
# tests. The package is purged afterwards when it was not installed before.
# Exits 77 (skipped) when not root, as installing needs.
# Usage: check_autopkgtest.sh PACKAGE_DIR
set -euo pipefail
dir="$(realpath "$1")"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
version="$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)"
[ "$(id -u)" = 0 ] || { echo "the null runner installs the package: run as root"; exit 77; }
work="$(mktemp -d)"
installed_before="$(dpkg-query -W -f '${Status}' tonvera 2>/dev/null || true)"
cleanup() {
  [[ $installed_before == *"ok installed" ]] || dpkg --purge tonvera >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

status=0
autopkgtest --output-dir "$work/out" "$dir/tonvera_${version}_$(dpkg --print-architecture).deb" \
  "$dir/tonvera_$version.dsc" -- null >"$work/log" 2>&1 || status=$?
# 0: every test passed; 2: some were skipped, 8: there were none.
if [ "$status" != 0 ]; then
  cat "$work/log"
  echo "FAIL: autopkgtest exited with $status"
  exit 1
fi
sed -n '/^installed-layout \|^round-trip /p' "$work/out/summary"
echo "autopkgtest with the null runner: OK"
