#!/usr/bin/env bash
# Starts the real program under a file-size limit smaller than the sound of
# its generated text, presses "Сгенерировать" and "Записать в файл  Test.wav":
# the write must fail with an error box, and the program (with the learner's
# text) must live on rather than be killed by the limit's signal.
# Usage: x11_file_size_limit.sh PATH_TO_TONVERA
set -euo pipefail
source "$(dirname "$(realpath "$0")")/virtual_display.sh"
program="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

on_virtual_display 1024x768x24 env -u QT_QPA_PLATFORM bash -c '
  set -euo pipefail
  (ulimit -f 64; exec "$0") & app=$!   # 64 KiB; the lesson takes some 300 KiB
  trap "kill $app 2>/dev/null || true" EXIT
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app" --name "^Tonvera\$" | head -n1)
  [ -n "$window" ] || { echo "no Tonvera window appeared"; exit 1; }
  sleep 1 # on a loaded machine a click before the first paint can be lost
  eval "$(xdotool getwindowgeometry --shell "$window")"
  menu=$((HEIGHT - 515))            # the client area is 792 x 515 below the menu bar
  xdotool mousemove --window "$window" 100 $((menu + 212)) click 1   # Button2
  sleep 0.5
  xdotool mousemove --window "$window" 576 $((menu + 262 + 165)) click 1   # Button1
  for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --pid "$app" --name "^Tonvera\$" | wc -l)" -ge 2 ] && break
    kill -0 "$app" 2>/dev/null || { echo "FAIL: the program was killed by the file-size limit"; exit 1; }
    sleep 0.1
  done
  kill -0 "$app" 2>/dev/null || { echo "FAIL: the program was killed by the file-size limit"; exit 1; }
  [ "$(xdotool search --onlyvisible --pid "$app" --name "^Tonvera\$" | wc -l)" -ge 2 ] ||
    { echo "FAIL: no error box after a write beyond the file-size limit"; exit 1; }
  xdotool key Return; sleep 0.5       # the error box OK
  kill -0 "$app" 2>/dev/null || { echo "FAIL: the program ended after the error box"; exit 1; }
' "$program"
echo "a write beyond the file-size limit was reported, and the program lives on"
