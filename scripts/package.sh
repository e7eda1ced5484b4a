#!/usr/bin/env bash
# Builds the Debian packages tonvera_<version>_<arch>.deb and its debug
# symbols, tonvera-dbgsym_<version>_<arch>.deb, into the folder given
# (default: the current one), as Debian builds them: dpkg-buildpackage with
# debhelper (debian/). It builds in a fresh copy of the checkout, so the
# checkout stays clean, and dates everything by the last commit, so every
# build of one commit gives the same bytes wherever it is made.
set -euo pipefail
out="$(realpath -m "${1:-.}")"
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tree="$work/tonvera"
mkdir "$tree"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}"
  # The files of the checkout as they are, edits and new files included.
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do if [ -e "$file" ]; then printf '%s\0' "$file"; fi; done |
    tar --null --files-from=- -cf - | tar -xf - -C "$tree"
else
  # An unpacked source tree: dpkg-buildpackage dates it by debian/changelog.
  tar --exclude='./build*' --exclude='./obj-*' -cf - . | tar -xf - -C "$tree"
fi
# Source files dated like the build's, so their dates say nothing of the checkout.
[ -z "${SOURCE_DATE_EPOCH:-}" ] || find "$tree" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

export DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}"
(cd "$tree" && dpkg-buildpackage -us -uc -b)
mkdir -p "$out"
mv -f "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes "$out"/
ls "$out"/tonvera_*.deb "$out"/tonvera-dbgsym_*.deb
