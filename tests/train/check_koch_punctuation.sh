#!/usr/bin/env bash
# A Koch lesson with punctuation is kept at its level and read back so: check
# --record --signs itu records the level of the order with punctuation and
# progress shows it, as a lesson outside the course; train's course, which it
# does not move, starts at level 2 of the order with punctuation.
# Usage: check_koch_punctuation.sh PATH_TO_TONVERA_CLI
set -euo pipefail
cli="$(realpath "$1")"
export LC_ALL=C.UTF-8 # the messages checked are the English ones
source "$(dirname "$(realpath "$0")")/../play/private_sound_server.sh"

# The first 15 signs of the order with punctuation: K M U R E S N A P T L W
# I . J; copied without a fault.
printf 'KMURE SNAPT LWI.J\n' >sent.txt
cp sent.txt copied.txt
"$cli" check --record --signs itu sent.txt copied.txt >/dev/null || fail "check --record exited with $?"
json="$("$cli" progress --json)"
[[ "$json" == *'"source":"check","course":false,"koch":15,'* ]] || fail "progress showed: $json"
[[ "$json" == *'"level":null'* ]] || fail "check --record moved the course: $json"

echo "x" | "$cli" train --signs itu --latin --groups 1 --wpm 40 --seed 1 >result.txt 2>intro.txt ||
  fail "train exited with $?: $(cat intro.txt)"
grep -q "^Lesson: Koch level 2, " intro.txt || fail "train announced: $(cat intro.txt)"
json="$("$cli" progress --json)"
[[ "$json" == *'"source":"train","course":true,"koch":2,"sign_set":"KM",'* ]] ||
  fail "progress showed: $json"
echo "kept and read back at level 15 outside the course and level 2 in it"
