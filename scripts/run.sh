#!/usr/bin/env bash
# Installs what is missing, builds Tonvera and starts it. Test.wav is written
# in the folder the program is started from (and, after a file dialog, in the
# folder of the file last chosen). The window needs a display.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set);" >&2
  echo "run.sh: on a machine without one, start it under a virtual display: xvfb-run ./scripts/run.sh" >&2
  exit 1
fi
here="$(pwd)"
cd "$(dirname "$0")/.."
bash scripts/build.sh
program="$(pwd)/build/tonvera"
cd "$here"
exec "$program"
