#!/usr/bin/env bash
# Builds the Debian packages a second time, from another copy of the sources
# in another folder, and checks that they are the same bytes as the first.
# Usage: check_reproducible.sh FIRST_PACKAGE_DIR SECOND_PACKAGE_DIR
set -euo pipefail
first="$(realpath "$1")"
second="$(realpath -m "$2")"
bash "$(dirname "$0")/build_package.sh" "$second"
count=0
for deb in "$first"/*.deb; do
  cmp "$deb" "$second/$(basename "$deb")" ||
    { echo "FAIL: $(basename "$deb") differs between two builds (diffoscope shows how)"; exit 1; }
  count=$((count + 1))
done
[ "$count" = 2 ] || { echo "FAIL: $count packages in $first"; exit 1; }
echo "two builds, the same bytes: $(cd "$first" && ls ./*.deb | tr '\n' ' ')"
