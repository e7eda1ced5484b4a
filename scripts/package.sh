#!/usr/bin/env bash
# Builds the Debian package tonvera_<version>_<arch>.deb into the folder given
# (default: the current one), from a Release build of the programs alone.
set -euo pipefail
out="$(realpath -m "${1:-.}")"
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF -DTONVERA_BUILD_BENCHMARKS=OFF
cmake --build build-package --parallel "$(nproc)"
mkdir -p "$out"
(cd build-package && cpack -G DEB -B "$out")
rm -rf "$out/_CPack_Packages"
ls "$out"/tonvera_*.deb
