#!/usr/bin/env bash
# Builds the Debian packages a second time, from another copy of the sources
# in another folder, in another time zone and locale and with another umask,
# and checks that they are the same bytes as the first: the two binary
# packages and the source package's three files.
# Usage: check_reproducible.sh FIRST_PACKAGE_DIR SECOND_PACKAGE_DIR
set -euo pipefail
first="$(realpath "$1")"
second="$(realpath -m "$2")"
(umask 077 && TZ=Pacific/Chatham LC_ALL=ru_RU.UTF-8 LANGUAGE=ru \
  bash "$(dirname "$0")/build_package.sh" "$second")
count=0
for file in "$first"/*.deb "$first"/*.dsc "$first"/*.tar.xz; do
  cmp "$file" "$second/$(basename "$file")" ||
    { echo "FAIL: $(basename "$file") differs between two builds (diffoscope shows how)"; exit 1; }
  count=$((count + 1))
done
[ "$count" = 5 ] || { echo "FAIL: $count packages and source files in $first"; exit 1; }
echo "two builds, the same bytes: $(cd "$first" && ls ./*.deb ./*.dsc ./*.tar.xz | tr '\n' ' ')"
