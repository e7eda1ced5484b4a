#!/usr/bin/env bash
# Installs what is missing, then configures and builds Tonvera, its tests and
# benchmarks in build/, or only the targets named (run.sh: tonvera). run.sh
# and test.sh both build through here with the same settings, so what one
# has built the other does not build again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
# ccache makes a rebuild after a clean, or in a second checkout, take seconds;
# paths are taken relative to the checkout so checkouts share the cache.
export CCACHE_BASEDIR="$PWD"
# Debian's build flags, as debian/rules takes them (_FORTIFY_SOURCE brings
# warnings of its own), so that such a warning fails here, before the
# package is built; its debugging, optimisation and path flags are left to
# the build type and to ccache.
flags=()
for flag in $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS) \
  $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS); do
  case $flag in -g | -O* | -ffile-prefix-map=* | -fdebug-prefix-map=*) ;; *) flags+=("$flag") ;; esac
done
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTONVERA_WARNINGS_AS_ERRORS=ON \
  -DCMAKE_CXX_FLAGS="${flags[*]}" \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build build --parallel "$(nproc)" ${1:+--target "$@"}
