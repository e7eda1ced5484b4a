#!/usr/bin/env bash
# Builds Tonvera as the Debian archive takes it, into the folder given
# (default: the current one): the upstream tarball tonvera_<upstream>.orig.tar.xz
# (the sources without debian/), the source package (.dsc and .debian.tar.xz,
# format 3.0 (quilt)) and the binary packages tonvera_<version>_<arch>.deb and
# tonvera-dbgsym_<version>_<arch>.deb, with dpkg-buildpackage and debhelper.
# It builds in a fresh copy of the sources, so the checkout stays clean, and
# dates everything by the last commit (or by debian/changelog in an unpacked
# source tree), so every build of one commit gives the same bytes wherever,
# whenever and by whom it is made.
set -euo pipefail
out="$(realpath -m "${1:-.}")"
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh

version="$(dpkg-parsechangelog -S Version)"
upstream="${version%-*}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The upstream sources: the files of the checkout as they are (edits and new
# files included), or of the unpacked tree, debian/ left out; git's own
# folder never, so that two clones of one commit give the same tarball.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}"
else
  export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -S Timestamp)}"
fi
bash scripts/source-files.sh | while IFS= read -r -d '' file; do
  if [[ $file != debian/* ]]; then printf '%s\0' "$file"; fi
done >"$work/files"

# One tarball for one set of files: sorted, dated, owned by root, with modes
# that do not depend on the umask, compressed on one thread.
orig="$work/tonvera_$upstream.orig.tar.xz"
tar -cf - --format=gnu --transform="s,^,tonvera-$upstream/," --mtime="@$SOURCE_DATE_EPOCH" \
  --owner=0 --group=0 --numeric-owner --mode=u+rw,go=rX \
  --null --no-recursion --files-from="$work/files" | xz -6 -T1 >"$orig"
tar -xf "$orig" -C "$work"
tree="$work/tonvera-$upstream"
cp -r debian "$tree/"
chmod -R u+rw,go=rX "$tree"
find "$tree" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

export DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}"
(cd "$tree" && dpkg-buildpackage -us -uc)
mkdir -p "$out"
mv -f "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes "$work"/*.dsc "$work"/*.tar.xz "$out"/
ls "$out"/tonvera_*.dsc "$out"/tonvera_*.orig.tar.xz "$out"/tonvera_*.debian.tar.xz \
  "$out"/tonvera_*.deb "$out"/tonvera-dbgsym_*.deb
