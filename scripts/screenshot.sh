#!/usr/bin/env bash
# Starts the built program under a virtual X display and saves a screenshot
# of the whole screen to the file given (default tonvera.png).
set -euo pipefail
out="$(realpath -m "${1:-tonvera.png}")"
cd "$(dirname "$0")/.."
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  build/tonvera & app=$!
  for _ in $(seq 50); do xwininfo -root -tree | grep -q Tonvera && break; sleep 0.2; done
  sleep 1
  import -window root "$0"
  kill $app' "$out"
echo "$out"
