#!/usr/bin/env bash
# Starts the trainer on a virtual X11 display with the stand-in for the sound
# server and keys PARIS on the sending page with real key presses: Left Ctrl
# the dit paddle, Right Ctrl the dah paddle, iambic B at 10 WPM, held down
# and let go by xdotool as a key adapter would; then checks that the sending
# was read as PARIS and kept in the history that tonvera-cli reads.
# Usage: trainer_keying_x11.sh PATH_TO_TONVERA_TRAINER PATH_TO_TONVERA_CLI FAKE_PULSE_DIR [SCREENSHOT]
set -euo pipefail
source "$(dirname "$(realpath "$0")")/virtual_display.sh"
trainer="$(realpath "$1")"
cli="$(realpath "$2")"
fake="$(realpath "$3")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" LANG=C.UTF-8
export FAKE_PULSE_SAMPLES="$work/samples" SCREENSHOT="${4:-}"
mkdir -p "$XDG_CONFIG_HOME/tonvera"
printf '[send]\nlatin = yes\nwpm = 10\nkeyer = iambic-b\nstop-after = 1\n' \
  >"$XDG_CONFIG_HOME/tonvera/tonvera-cli.conf"

# In units of 120 ms, each sign three units after the last one's last tone;
# every press or release at least a quarter of a unit from where the keyer
# would read it otherwise.
#   P .--.  a dit tapped, the dah pressed in it and held for two dahs, the
#           dit tapped in the second: remembered, keyed after it;
#   A .-    the dah pressed in the dit, remembered;
#   R .-.   the dah tapped in the dit, the dit tapped in the dah;
#   I ..    the dit held for two; S ... for three.
# The keys by their keycodes, 37 Left Ctrl and 105 Right Ctrl: by its name
# xdotool presses Control_R with the first Ctrl key, as it would press a
# modifier a key needs, which no key adapter does.
keying="0 dit_down, 0.5 dit_up, 0.7 dah_down, 7 dit_down, 7.5 dit_up, 8 dah_up,
  14 dit_down, 14.5 dah_down, 15 dit_up, 17 dah_up,
  22 dit_down, 22.5 dit_up, 23 dah_down, 23.5 dah_up, 25 dit_down, 25.5 dit_up,
  32 dit_down, 35 dit_up, 38 dit_down, 43 dit_up"
export CHAIN="$(awk -v RS=',' -v unit=0.12 '
  NF { sub(/_/, " ", $2); split($2, a, " ")
       key = a[1] == "dit" ? 37 : 105
       printf "sleep %.3f key%s %s ", ($1 - last) * unit, a[2], key; last = $1 }' <<<"$keying")"

on_virtual_display 1024x768x24 env -u QT_QPA_PLATFORM LD_LIBRARY_PATH="$fake" bash -c '
  set -euo pipefail
  "$0" & app=$!
  trap "kill $app 2>/dev/null || true" EXIT
  point_at_window "^Tonvera trainer$"
  # The sending page; the learner s own text; the keyboard as the key (the
  # input before the last, a key on a port).
  xdotool key ctrl+3 End Tab
  xdotool type --delay 20 PARIS
  xdotool key Tab End Up ctrl+Return
  sleep 0.5
  # shellcheck disable=SC2086
  xdotool $CHAIN
  # Judged and kept a second after the last tone.
  for _ in $(seq 100); do
    "$1" progress --json | grep -q "\"sending\":\[{" && break
    sleep 0.1
  done
  [ -z "$SCREENSHOT" ] || import -window root "$SCREENSHOT"
' "$trainer" "$cli"

json="$("$cli" progress --json)"
grep -q '"sending":\[{' <<<"$json" || { echo "FAIL: no sending lesson in the history: $json"; exit 1; }
grep -q '"signs":5,"errors":0' <<<"$json" ||
  { echo "FAIL: PARIS was not read as keyed: $json"; exit 1; }
[ -s "$FAKE_PULSE_SAMPLES" ] || { echo "FAIL: no sidetone was played"; exit 1; }
echo "PARIS keyed on the trainer's Ctrl paddles with real keys: OK"
