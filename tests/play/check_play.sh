#!/usr/bin/env bash
# Plays lessons into a private PulseAudio server's null sink and checks what
# was heard: the recorded samples hold the rendered ones exactly, a Morse
# decoder reads the text back, Ctrl-C silences the sound at once and exits
# 130, and with no server play says so and exits 1.
# Usage: check_play.sh PATH_TO_TONVERA_CLI
set -euo pipefail
cli="$(realpath "$1")"
source "$(dirname "$(realpath "$0")")/private_sound_server.sh"

# What is heard is what render writes, sample for sample.
options=(--wpm 15 --spacing standard --ramp 3)
echo "VVV CQ CQ DE TEST" >lesson.txt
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
echo "heard every sample rendered ($length bytes from the first tone on)"

# A decoder reads the text back.
sox -t raw -r 44100 -e signed -b 16 -c 1 heard.raw -t raw -r 22050 heard22050.raw
decoded="$(multimon-ng -q -t raw -a MORSE_CW heard22050.raw 2>/dev/null | tr -s ' \n' ' ')"
[[ "$decoded" == *"CQ CQ DE TEST"* ]] || fail "the decoder read '$decoded'"
echo "decoded: $decoded"

# --echo shows the text as it is sent; without it nothing is shown.
printf 'E T' | "$cli" play --echo --wpm 40 >echo.out
[ "$(cat echo.out)" = "E T" ] || fail "--echo showed '$(cat echo.out)'"
printf 'E T' | "$cli" play --wpm 40 >quiet.out
[ ! -s quiet.out ] || fail "without --echo play showed '$(cat quiet.out)'"

# How soon the first sign sounds and how close each echo comes to its sign,
# measured against the recording (monitored with little latency): the
# recording's length when play starts and when each sign is shown, against
# where each sign begins in it. Printed, not asserted: the load of the
# machine moves them (the exact check is CliPlay's, on the stream's clock).
printf 'ETE' >ete.txt
parec --latency-msec=10 -d test.monitor --format=s16le --rate=44100 --channels=1 >timed.raw &
recorder=$!; pids+=($recorder); sleep 0.3
launched=$(( $(stat -c %s timed.raw) / 2 ))
"$cli" play --echo --wpm 12 --spacing standard ete.txt |
  while IFS= read -r -n1 sign; do echo "$(( $(stat -c %s timed.raw) / 2 )) $sign"; done >shown.txt
stop_recording
# Where each sign begins: a sample that is not silence after 2000 that are.
od -An -v -td2 -w2 timed.raw |
  awk '$1 == 0 { quiet++; next } quiet >= 2000 || !started { print NR - 1 } { quiet = 0; started = 1 }' >onsets.txt
[ "$(cut -d' ' -f2 shown.txt | tr -d '\n')" = "ETE" ] || fail "--echo showed '$(cat shown.txt)'"
paste -d' ' onsets.txt shown.txt | awk -v launched="$launched" '
  NR == 1 { printf "first sign heard %.0f ms after play started\n", ($1 - launched) / 44.1 }
  { printf "echo of %s: %+.0f ms from its sound\n", $3, ($2 - $1) / 44.1 }'

# Ctrl-C stops the sound at once.
for _ in $(seq 200); do echo PARIS; done >long.txt
record interrupted.raw
# As from a terminal: a script's background job starts with SIGINT ignored,
# which tonvera-cli, like sleep or sort, leaves ignored.
env --default-signal=INT "$cli" play --wpm 15 long.txt & player=$!
pids+=($player)
for _ in $(seq 100); do [ "$(stat -c %s interrupted.raw)" -gt 100000 ] && break; sleep 0.05; done
kill -INT "$player"
status=0; wait "$player" || status=$?
[ "$status" -eq 130 ] || fail "Ctrl-C gave exit status $status"
kill -0 "$player" 2>/dev/null && fail "the player is still running"
sleep 0.3
heard_until=$(stat -c %s interrupted.raw)
stop_recording
tail -c +"$(( heard_until + 1 ))" interrupted.raw >after.raw
[ -z "$(first_sound after.raw)" ] || fail "sound went on after Ctrl-C"
echo "Ctrl-C: exit 130, silence"

# No sound server: one clear line, exit 1; checked in English, whatever the
# language the tests run in.
status=0
env -u LANGUAGE LC_ALL=C.UTF-8 PULSE_SERVER="unix:$work/no-server" "$cli" play lesson.txt \
  2>no-server.err || status=$?
[ "$status" -eq 1 ] || fail "no server gave exit status $status"
grep -q "^tonvera-cli play: no audio output: " no-server.err || fail "no server said: $(cat no-server.err)"
echo "no server: $(cat no-server.err)"
