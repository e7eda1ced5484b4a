#!/usr/bin/env bash
# train --duration --speed-up: the lesson is measured on its ramp of speeds,
# so rendered on that ramp it lasts the duration to the second, and its
# speeds are announced and kept as FROM-TO.
# The lesson is played at once through the stand-in sound library: what is
# checked is the lesson, not its timing.
# Usage: check_train_speed_up.sh PATH_TO_TONVERA_CLI FAKE_PULSE_DIR
set -euo pipefail
cli="$(realpath "$1")"
export LD_LIBRARY_PATH="$(realpath "$2")" FAKE_PULSE_INSTANT=1
export LC_ALL=C.UTF-8 # the messages checked are the English ones
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data"
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

for spacing in classic standard; do
  rm -rf "$XDG_DATA_HOME"
  echo "x" | "$cli" train --koch 4 --latin --duration 30s --speed-up 10-30 --spacing "$spacing" \
    --seed 2 >result.txt 2>intro.txt || fail "train exited with $?: $(cat intro.txt)"
  grep -q "^Lesson: Koch level 4, 0.5 minutes of 5 at 10-30 WPM" intro.txt ||
    fail "$spacing: train announced: $(cat intro.txt)"
  json="$("$cli" progress --json)"
  [[ "$json" == *'"wpm":10.0,"wpm_to":30.0,'* ]] || fail "$spacing: progress showed: $json"
  "$cli" progress | grep -q " 10-30 " || fail "$spacing: progress's table showed: $("$cli" progress)"
  # The lesson kept has only K, M, U, R and blanks: nothing to unescape.
  sent="$(sed 's/.*"sent":"\([^"]*\)".*/\1/' <<<"$json")"
  printf '%s' "$sent" | "$cli" render --speed-up 10-30 --spacing "$spacing" -o lesson.wav
  # The data chunk's size: bytes 40 to 43, little-endian; 2 bytes a sample.
  bytes=$(od -An -tu4 -j40 -N4 lesson.wav | tr -d ' ')
  millis=$((bytes / 2 * 1000 / 44100))
  [ "$millis" -le 30000 ] && [ "$millis" -gt 29000 ] ||
    fail "$spacing: the lesson lasts $millis ms, not 30 s to the second"
  echo "$spacing: 10-30 WPM, $millis ms"
done
