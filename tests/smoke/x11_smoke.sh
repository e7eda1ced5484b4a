#!/usr/bin/env bash
# Starts the real program on a virtual X11 display, presses "Сгенерировать"
# and then "Записать в файл  Test.wav" with the pointer, and checks the file.
# Usage: x11_smoke.sh PATH_TO_TONVERA
set -euo pipefail
source "$(dirname "$(realpath "$0")")/virtual_display.sh"
program="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

on_virtual_display 1024x768x24 env -u QT_QPA_PLATFORM bash -c '
  set -euo pipefail
  "$0" & app=$!
  trap "kill $app 2>/dev/null || true" EXIT
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^Tonvera$" 2>/dev/null | head -n1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no Tonvera window appeared"; exit 1; }
  sleep 1 # on a loaded machine a click before the first paint can be lost
  eval "$(xdotool getwindowgeometry --shell "$window")"
  menu=$((HEIGHT - 515))            # the client area is 792 x 515 below the menu bar
  xdotool mousemove --window "$window" 100 $((menu + 212)) click 1   # Button2
  sleep 0.5
  xdotool mousemove --window "$window" 576 $((menu + 262 + 165)) click 1   # Button1
  for _ in $(seq 100); do [ -s Test.wav ] && break; sleep 0.1; done
  sleep 0.5
' "$program"

[ -f Test.wav ] || { echo "FAIL: no Test.wav"; exit 1; }
size=$(stat -c %s Test.wav)
head -c 4 Test.wav | grep -q RIFF || { echo "FAIL: not a RIFF file"; exit 1; }
declared=$(od -An -tu4 -j40 -N4 Test.wav | tr -d ' ')
# Ten digits and four blanks: a few seconds of sound, every sample declared.
if [ "$declared" -ne $((size - 44)) ] || [ "$size" -lt 200000 ]; then
  echo "FAIL: Test.wav has $size bytes and declares $declared data bytes"
  exit 1
fi
echo "Test.wav: $size bytes"
