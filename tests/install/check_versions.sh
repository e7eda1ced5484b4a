#!/usr/bin/env bash
# Checks that every version a user meets is the project's, as CMake sets it:
# the upstream part of debian/changelog's, both programs' --version, the man
# pages', the AppStream release's. The window answers --version and --help
# without a display, as the package's build and a user on a text console call
# it.
# Usage: check_versions.sh BUILD_DIR VERSION
set -euo pipefail
build="$(realpath "$1")"
version="$2"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
fail() { echo "FAIL: $*"; exit 1; }

# The Debian version is the upstream one and a Debian revision (1.0.0-1).
changelog="$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)"
[[ $changelog =~ ^${version//./\\.}-[0-9]+$ ]] ||
  fail "debian/changelog is at $changelog, CMakeLists.txt at $version: add a changelog entry"
[ "$("$build/cli/tonvera-cli" --version | head -n 1)" = "tonvera-cli $version" ] || fail "tonvera-cli --version"

no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
out="$("${no_display[@]}" "$build/tonvera" --version)" || fail "tonvera --version exited with $?"
[ "$out" = "tonvera $version" ] || fail "tonvera --version said: $out"
out="$("${no_display[@]}" "$build/tonvera" --help)" || fail "tonvera --help exited with $?"
grep -q '^Usage: tonvera ' <<<"$out" || fail "tonvera --help said: $out"

for page in tonvera.1 tonvera-cli.1 ru/tonvera-cli.1 ru/tonvera.1; do
  grep -q "^\.TH .* \"Tonvera $version\"" "$build/man/$page" ||
    fail "$page says $(grep '^\.TH' "$build/man/$page")"
done
grep -q "<release version=\"$version\"" "$build/org.tonvera.Tonvera.metainfo.xml" ||
  fail "the AppStream data's release is not $version"
echo "version $version everywhere: OK"
