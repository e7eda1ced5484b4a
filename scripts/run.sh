#!/usr/bin/env bash
# Installs what is missing, builds Tonvera and starts it. Test.wav is written
# in the folder the program is started from (and, after a file dialog, in the
# folder of the file last chosen). The window needs a display.
set -euo pipefail
here="$(pwd)"
cd "$(dirname "$0")/.."
# First, so that xvfb-run, which the advice below names, is there.
bash scripts/setup-debian.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set);" >&2
  echo "run.sh: on a machine without one, start it under a virtual display: xvfb-run ./scripts/run.sh" >&2
  exit 1
fi
# The window alone: the tests and benchmarks are built by test.sh.
bash scripts/build.sh tonvera
program="$(pwd)/build/tonvera"
cd "$here"
exec "$program"
