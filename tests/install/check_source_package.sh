#!/usr/bin/env bash
# Builds the Debian source package from a copy of the checkout (no compiling)
# and runs lintian on it as on the binary packages: pedantic, and any error or
# warning is a failure.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/tonvera"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do if [ -e "$file" ]; then printf '%s\0' "$file"; fi; done |
  tar --null --files-from=- -cf -) | tar -xf - -C "$work/tonvera"
(cd "$work/tonvera" && dpkg-buildpackage -S -us -uc -d >"$work/build.log" 2>&1) ||
  { cat "$work/build.log"; echo "FAIL: dpkg-buildpackage -S failed"; exit 1; }
lintian -EvI --pedantic "$work"/tonvera_*.dsc >"$work/lintian" 2>&1 ||
  { cat "$work/lintian"; echo "FAIL: lintian failed"; exit 1; }
grep -v '^N: ' "$work/lintian" || true
if grep -qE '^(E|W): ' "$work/lintian"; then
  echo "FAIL: lintian reports errors or warnings on the source package"
  exit 1
fi
echo "$(basename "$work"/tonvera_*.dsc): OK"
