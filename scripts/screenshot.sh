#!/usr/bin/env bash
# Starts a built program under a virtual X display and saves a screenshot of
# it to the file given: the window (default tonvera.png), or with "trainer"
# first the trainer's course page after a Koch lesson taken with real keys
# through the tests' stand-in for the sound server (default trainer.png).
# Usage: screenshot.sh [FILE] | screenshot.sh trainer [FILE]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != trainer ]; then
  out="$(realpath -m "${1:-tonvera.png}")"
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    build/tonvera & app=$!
    for _ in $(seq 50); do xwininfo -root -tree | grep -q Tonvera && break; sleep 0.2; done
    sleep 1
    import -window root "$0"
    kill $app' "$out"
  echo "$out"
  exit
fi
out="$(realpath -m "${2:-trainer.png}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" LANG=ru_RU.UTF-8
export FAKE_PULSE_INSTANT=1 FAKE_PULSE_SAMPLES="$work/samples" LD_LIBRARY_PATH="$PWD/build/tests/fake-pulse"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  build/trainer/tonvera-trainer & app=$!
  trap "kill $app 2>/dev/null || true" EXIT
  window=""
  for _ in $(seq 50); do
    window=$(xdotool search --onlyvisible --name "тренажёр" 2>/dev/null | head -n1) && [ -n "$window" ] && break
    sleep 0.2
  done
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1 key ctrl+Return
  sleep 1
  xdotool type --delay 20 "kmkmk mmkkm kkkm kmkmk mmkkm kkkmm kmkmk mmkkm kmkmm mkmkm"
  xdotool key ctrl+Return
  sleep 1
  import -window "$window" "$0"' "$out"
echo "$out"
