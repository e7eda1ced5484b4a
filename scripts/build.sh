#!/usr/bin/env bash
# Installs what is missing, then configures and builds Tonvera, its tests and
# benchmarks in build/. run.sh and test.sh both build through here with the
# same settings, so running one after the other rebuilds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
# ccache makes a rebuild after a clean, or in a second checkout, take seconds;
# paths are taken relative to the checkout so checkouts share the cache.
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTONVERA_WARNINGS_AS_ERRORS=ON \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build build --parallel "$(nproc)"
