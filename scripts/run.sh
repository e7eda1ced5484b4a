#!/usr/bin/env bash
# Installs what is missing, builds Tonvera and starts it. Test.wav is written
# in the folder the program is started from (and, after a file dialog, in the
# folder of the file last chosen).
set -euo pipefail
here="$(pwd)"
cd "$(dirname "$0")/.."
bash scripts/build.sh
program="$(pwd)/build/tonvera"
cd "$here"
exec "$program"
