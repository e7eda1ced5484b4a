#!/usr/bin/env bash
# Starts the real program on a virtual X11 display without a window manager,
# sets the slowest keying (End on the dot-length and ratio sliders), writes a
# long text and asks the window to close, as a title bar's close button does,
# while Test.wav is being written: the write must run to its end, the file
# must be the whole text's, and then the program must end.
# Usage: x11_close_during_write.sh PATH_TO_TONVERA PATH_TO_TONVERA_CLI
set -euo pipefail
source "$(dirname "$(realpath "$0")")/virtual_display.sh"
program="$(realpath "$1")"
cli="$(realpath "$2")"
closer="$(dirname "$(realpath "$0")")/wm_delete_window.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'T%.0s' $(seq 500) >lesson.txt # some 170 MB of sound

on_virtual_display 1024x768x24 env -u QT_QPA_PLATFORM bash -c '
  set -euo pipefail
  "$0" lesson.txt 2>/dev/null & app=$!
  trap "kill -9 $app 2>/dev/null || true" EXIT
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app" --name "^Tonvera\$" | head -n1)
  [ -n "$window" ] || { echo "no Tonvera window appeared"; exit 1; }
  sleep 1 # on a loaded machine a click before the first paint can be lost
  eval "$(xdotool getwindowgeometry --shell "$window")"
  menu=$((HEIGHT - 515))            # the client area is 792 x 515 below the menu bar
  xdotool mousemove --window "$window" 200 $((menu + 262 + 32)) click 1 key End   # TrackBar5
  xdotool mousemove --window "$window" 200 $((menu + 262 + 72)) click 1 key End   # TrackBar2
  sleep 0.3
  xdotool mousemove --window "$window" 576 $((menu + 262 + 165)) click 1          # Button1
  for _ in $(seq 300); do [ -s Test.wav ] && break; sleep 0.01; done
  /usr/bin/python3 "$1" "$window"
  stat -c %s Test.wav >size-at-close
  for _ in $(seq 600); do
    kill -0 "$app" 2>/dev/null || exit 0
    sleep 0.1
  done
  echo "FAIL: the program still runs a minute after its window was closed during a write"
  exit 1
' "$program" "$closer"

"$cli" render --dot 300 --ratio 6 -o expected.wav lesson.txt 2>/dev/null
if ! cmp -s Test.wav expected.wav; then
  echo "FAIL: Test.wav ($(stat -c %s Test.wav) bytes) is not the whole text's ($(stat -c %s expected.wav) bytes)"
  exit 1
fi
[ "$(cat size-at-close)" -lt "$(stat -c %s Test.wav)" ] ||
  echo "note: the write had ended before the close arrived"
echo "the write ended with the whole file, then the program ended"
