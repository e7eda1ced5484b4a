#!/usr/bin/env bash
# play under band conditions into a private PulseAudio server's null sink:
# what is heard is, sample for sample, what render writes for the same
# options and seed (noise, fading, crashes and a fist included), and so is
# a lesson whose speed rises.
# Usage: check_play_band.sh PATH_TO_TONVERA_CLI
set -euo pipefail
cli="$(realpath "$1")"
source "$(dirname "$(realpath "$0")")/../play/private_sound_server.sh"

check() { # the options of one case
  local options=("$@")
  echo "CQ CQ DE TEST" >lesson.txt
  "$cli" render "${options[@]}" -o lesson.wav lesson.txt
  tail -c +45 lesson.wav >rendered.raw
  record heard.raw
  "$cli" play "${options[@]}" lesson.txt || fail "play exited with $?"
  stop_recording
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
