#!/usr/bin/env bash
# play under band conditions into a private PulseAudio server's null sink:
# what is heard is, sample for sample, what render writes for the same
# options and seed (noise, fading, crashes and a fist included), and so is
# a lesson whose speed rises.
# Usage: check_play_band.sh PATH_TO_TONVERA_CLI
set -euo pipefail
cli="$(realpath "$1")"
work="$(mktemp -d)"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home"
unset PULSE_SERVER
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
cd "$work"
pids=()
cleanup() { kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
  --log-target=file:"$work/pulse.log" \
  --load="module-null-sink sink_name=test rate=44100 channels=1 format=s16le norewinds=1" \
  --load=module-native-protocol-unix &
pids+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || fail "the test's sound server did not start"

first_sound() { od -An -v -td2 -w2 "$1" | awk '$1 != 0 && !found { print NR; found = 1 }'; }

check() { # the options of one case
  local options=("$@")
  echo "CQ CQ DE TEST" >lesson.txt
  "$cli" render "${options[@]}" -o lesson.wav lesson.txt
  tail -c +45 lesson.wav >rendered.raw
  parec -d test.monitor --format=s16le --rate=44100 --channels=1 >heard.raw & recorder=$!
  pids+=($recorder)
  sleep 0.3
  "$cli" play "${options[@]}" lesson.txt || fail "play exited with $?"
  sleep 0.5
  kill "$recorder"
  wait "$recorder" 2>/dev/null || true
  from_rendered=$(first_sound rendered.raw)
  from_heard=$(first_sound heard.raw)
  [ -n "$from_heard" ] || fail "nothing was heard"
  length=$(( $(stat -c %s rendered.raw) - (from_rendered - 1) * 2 ))
  cmp -s -i "$(( (from_rendered - 1) * 2 )):$(( (from_heard - 1) * 2 ))" -n "$length" rendered.raw heard.raw ||
    fail "the samples heard differ from the samples rendered"
  echo "heard every sample rendered with ${options[*]} ($length bytes)"
}
check --wpm 18 --spacing standard --snr 12 --qsb 50,3 --qrn --fist 10 --seed 4
check --speed-up 12-24 --spacing standard
