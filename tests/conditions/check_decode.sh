#!/usr/bin/env bash
# A decoder still reads a 20 WPM text through noise: tonvera-cli renders it
# at --snr 10 in a 500 Hz passband, multimon-ng (its CW decoder) copies it,
# and tonvera-cli check scores the copy; each of three seeds must reach 90 %.
# A clean rendering must be read whole, so a decoder that fails is told from
# noise that is too loud.
set -euo pipefail
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
text='CQ CQ DE R3ABC R3ABC K  THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 1234567890'
printf '%s' "$text" > sent.txt

decode() { # wav -> the decoder's copy
  # A second of silence after it lets the decoder finish the last sign.
  sox "$1" -t raw -r 22050 -e signed -b 16 -c 1 copy.raw pad 0 1
  timeout 60 multimon-ng -q -a MORSE_CW -t raw copy.raw 2>/dev/null | tr -d '\n'
}
accuracy() { "$cli" check --json sent.txt "$1" | grep -o '"accuracy":[0-9.]*' | cut -d: -f2; }

"$cli" render --wpm 20 --spacing standard -o clean.wav sent.txt
decode clean.wav > clean.txt
[ "$(accuracy clean.txt)" = "100.0" ] || { echo "FAIL: the clean text was read as: $(cat clean.txt)"; exit 1; }

for seed in 1 2 3; do
  "$cli" render --wpm 20 --spacing standard --snr 10 --seed "$seed" -o noisy.wav sent.txt
  decode noisy.wav > noisy.txt
  score="$(accuracy noisy.txt)"
  awk -v s="$score" 'BEGIN { exit !(s >= 90) }' ||
    { echo "FAIL: seed $seed at --snr 10 read at $score %: $(cat noisy.txt)"; exit 1; }
done
# A hand-sent rhythm keeps each sign's shape: the decoder still reads it.
"$cli" render --wpm 20 --spacing standard --fist 20 --weight 55 --seed 1 -o hand.wav sent.txt
decode hand.wav > hand.txt
score="$(accuracy hand.txt)"
awk -v s="$score" 'BEGIN { exit !(s >= 90) }' ||
  { echo "FAIL: --fist 20 read at $score %: $(cat hand.txt)"; exit 1; }
echo "multimon-ng reads 20 WPM at --snr 10 and from a fist: OK"
