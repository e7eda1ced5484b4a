#!/usr/bin/env bash
# Starts the trainer as built on a virtual X11 display with a private
# PulseAudio server, starts a Koch lesson with Ctrl+Return and checks, on
# the null sink's monitor, that the lesson is heard; then copies it with real
# key presses and checks that tonvera-cli finds it in the history. Skipped
# (status 77) where PulseAudio's server or tools are not installed.
# Usage: trainer_x11_sound.sh PATH_TO_TONVERA_TRAINER PATH_TO_TONVERA_CLI
set -euo pipefail
source "$(dirname "$(realpath "$0")")/virtual_display.sh"
trainer="$(realpath "$1")"
cli="$(realpath "$2")"
for tool in pulseaudio pactl parec Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$(realpath "$0")")/../play/private_sound_server.sh"
export XDG_CONFIG_HOME="$work/config" LANG=C.UTF-8
mkdir -p "$XDG_CONFIG_HOME/tonvera"
# One group, fast: a short lesson.
printf '[train]\ngroups = 1\nwpm = 40\nfarnsworth = 40\nno-intro = yes\n' \
  >"$XDG_CONFIG_HOME/tonvera/tonvera-cli.conf"

record heard.raw
on_virtual_display 1024x768x24 env -u QT_QPA_PLATFORM bash -c '
  set -euo pipefail
  "$0" & app=$!
  trap "kill $app 2>/dev/null || true" EXIT
  point_at_window "^Tonvera trainer$"
  xdotool key ctrl+Return
  # Heard on the monitor.
  for _ in $(seq 100); do
    [ -n "$(od -An -v -td2 -w2 heard.raw | awk "\$1 != 0 { print; exit }")" ] && break
    sleep 0.1
  done
  xdotool type --delay 20 "kkkkk"
  # The lesson ends by itself; Ctrl+Return then checks it (and before,
  # does nothing).
  for _ in $(seq 100); do
    xdotool key ctrl+Return
    sleep 0.3
    "$1" progress --json | grep -q "\"lessons\":\[{" && break
  done
' "$trainer" "$cli"
stop_recording

[ -n "$(first_sound heard.raw)" ] || fail "nothing was heard after Ctrl+Return"
json="$("$cli" progress --json)"
grep -q '"source":"train","course":true,"koch":2' <<<"$json" ||
  fail "the lesson is not in the history: $json"
grep -q '"signs":5,' <<<"$json" || fail "not a lesson of 5 signs: $json"
echo "a Koch lesson heard through a sound server and copied in the trainer: OK"
