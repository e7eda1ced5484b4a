#!/usr/bin/env bash
# Starts the trainer on a virtual X11 display with the stand-in for the sound
# server, takes a whole Koch lesson with real key presses (Ctrl+Return to
# start, the copy typed as it plays, Ctrl+Return to check once the sound has
# ended), and checks that tonvera-cli finds it in the history.
# Usage: trainer_x11.sh PATH_TO_TONVERA_TRAINER PATH_TO_TONVERA_CLI FAKE_PULSE_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/virtual_display.sh"
trainer="$(realpath "$1")"
cli="$(realpath "$2")"
fake="$(realpath "$3")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" LANG=C.UTF-8
export FAKE_PULSE_INSTANT=1 FAKE_PULSE_HOLD="$work/sound-ended" FAKE_PULSE_SAMPLES="$work/samples"
# The lesson from its first sign, typed as it plays: the new signs heard
# alone first take no copy.
mkdir -p "$XDG_CONFIG_HOME/tonvera"
printf '[train]\nno-intro = yes\n' >"$XDG_CONFIG_HOME/tonvera/tonvera-cli.conf"

on_virtual_display 1024x768x24 env -u QT_QPA_PLATFORM LD_LIBRARY_PATH="$fake" bash -c '
  set -euo pipefail
  "$0" & app=$!
  trap "kill $app 2>/dev/null || true" EXIT
  point_at_window "^Tonvera trainer$"
  xdotool key ctrl+Return
  for _ in $(seq 100); do [ -s "$FAKE_PULSE_SAMPLES" ] && break; sleep 0.1; done
  xdotool type --delay 20 "kkkkk kkkkk kkkkk kkkkk kkkkk kkkkk kkkkk kkkkk kkkkk kkkkk"
  touch "$FAKE_PULSE_HOLD"
  sleep 1
  xdotool key ctrl+Return
  for _ in $(seq 100); do [ -s "$XDG_DATA_HOME/tonvera/history.sqlite3" ] && break; sleep 0.1; done
  sleep 0.5
' "$trainer"

json="$("$cli" progress --json)"
grep -q '"source":"train","course":true,"koch":2' <<<"$json" ||
  { echo "FAIL: the lesson is not in the history: $json"; exit 1; }
grep -q '"signs":50,' <<<"$json" || { echo "FAIL: not a lesson of 50 signs: $json"; exit 1; }
echo "a Koch lesson taken in the trainer with real keys: OK"
