#!/usr/bin/env bash
# Builds the Debian packages with scripts/package.sh into the folder given,
# keeping the build's output in build.log there. The copies package.sh builds
# in lie under one folder that ccache takes as its base, so a second build of
# the same sources, from another copy, finds the first one's objects;
# debhelper gives the build a HOME of its own, so the cache is named here.
# Usage: build_package.sh OUT_DIR
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(realpath -m "$1")"
rm -rf "$out"
mkdir -p "$out/tmp"
export TMPDIR="$out/tmp"
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$(dirname "$out")" \
    CCACHE_DIR="$(ccache -k cache_dir)"
fi
if ! bash "$source_dir/scripts/package.sh" "$out" >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log"
  echo "FAIL: scripts/package.sh failed (log: $out/build.log)"
  exit 1
fi
rmdir "$out/tmp"
