#!/usr/bin/env bash
# Starts the real program on a virtual X11 display in a folder with a file
# whose stat never returns (SlowStat.cpp), shows that folder in the open
# dialog, cancels it and chooses "Выход": the program must end, not wait for
# the dialog's listing of the folder.
# Usage: x11_exit.sh PATH_TO_TONVERA PATH_TO_SLOW_STAT_LIBRARY
set -euo pipefail
source "$(dirname "$(realpath "$0")")/virtual_display.sh"
program="$(realpath "$1")"
shim="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
touch "$work/lesson.txt" "$work/tonvera-slow-stat.txt"
cd "$work"

on_virtual_display 1024x768x24 env -u QT_QPA_PLATFORM bash -c '
  set -euo pipefail
  LD_PRELOAD="$1" "$0" 2>/dev/null & app=$!
  trap "kill -9 $app 2>/dev/null || true" EXIT
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app" --name "^Tonvera\$" | head -n1)
  [ -n "$window" ] || { echo "no Tonvera window appeared"; exit 1; }
  sleep 1 # on a loaded machine a click before the first paint can be lost
  xdotool mousemove --window "$window" 12 8 click 1; sleep 0.5     # Файл
  xdotool mousemove --window "$window" 40 50 click 1               # Открыть...
  timeout 30 xdotool search --sync --onlyvisible --pid "$app" --name "." >/dev/null
  sleep 1
  xdotool key Escape; sleep 0.5
  xdotool mousemove --window "$window" 12 8 click 1; sleep 0.5     # Файл
  xdotool mousemove --window "$window" 30 95 click 1               # Выход
  # The listing never ends: a program that waits for it never ends either.
  for _ in $(seq 600); do
    kill -0 "$app" 2>/dev/null || exit 0
    sleep 0.1
  done
  echo "FAIL: the program still runs a minute after Выход, waiting for the folder listing"
  exit 1
' "$program" "$shim"
echo "the program ended after Выход"
