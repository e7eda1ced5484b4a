#!/usr/bin/env bash
# A whole practice session as a script would run it: train plays its lesson
# into a private PulseAudio server's null sink, reads the copy from standard
# input, and keeps the lesson where progress finds it. Ctrl-C during the
# sound or while the copy is awaited, and a missing sound server, keep
# nothing.
# Usage: check_train.sh PATH_TO_TONVERA_CLI
set -euo pipefail
cli="$(realpath "$1")"
export LC_ALL=C.UTF-8 # the messages checked are the English ones
source "$(dirname "$(realpath "$0")")/../play/private_sound_server.sh"

lessons() { "$cli" progress --json | grep -o '"id":' | wc -l; }

# A session: the lesson is heard, the copy comes from standard input, and
# progress shows the lesson with what was copied.
record heard.raw
echo "kmkmk mkmkk" | "$cli" train --koch 2 --latin --groups 2 --wpm 15 --seed 7 >result.txt 2>intro.txt ||
  fail "train exited with $?: $(cat intro.txt)"
stop_recording
grep -q "^Lesson: Koch level 2, 2 groups of 5 at 15 WPM" intro.txt || fail "the lesson was announced as: $(cat intro.txt)"
grep -q "signs sent 10" result.txt || fail "the result said: $(cat result.txt)"
grep -q "^next: " result.txt || fail "no advice in: $(cat result.txt)"
json="$("$cli" progress --json)"
[[ "$json" == *'"lessons":[{"id":1,'*'"source":"drill","course":false,"koch":2,"sign_set":"KM","wpm":15.0,'*'"copied":"kmkmk mkmkk\u000a","score":null,"conditions":null}]'* ]] ||
  fail "progress showed: $json"
sent="$(sed 's/.*"sent":"\([^"]*\)".*/\1/' <<<"$json")"
sox -t raw -r 44100 -e signed -b 16 -c 1 heard.raw -t raw -r 22050 heard22050.raw
decoded="$(multimon-ng -q -t raw -a MORSE_CW heard22050.raw 2>/dev/null | tr -d ' \n')"
# The decoder learns the speed from the first sign, which it may misread.
sent_signs="$(tr -d ' ' <<<"$sent")"
[ -n "$decoded" ] && [[ "$decoded" == *"${sent_signs:1}" ]] ||
  fail "the lesson kept was '$sent', the decoder heard '$decoded'"
echo "a session: heard '$decoded', kept as lesson 1"

# Ctrl-C during the sound keeps nothing.
# A script's background job starts with SIGINT ignored; a terminal's does not.
echo "kmkmk" | env --default-signal=INT "$cli" train --koch 2 --groups 20 --wpm 10 >/dev/null 2>&1 & player=$!
pids+=($player)
sleep 1.5
kill -INT "$player"
status=0; wait "$player" || status=$?
[ "$status" -eq 130 ] || fail "Ctrl-C during the sound gave exit status $status"
[ "$(lessons)" -eq 1 ] || fail "a lesson stopped during the sound was kept"

# Ctrl-C while the copy is awaited keeps nothing: the copy's pipe stays open.
mkfifo copy.fifo
env --default-signal=INT "$cli" train --koch 2 --groups 1 --size 1 --wpm 60 <copy.fifo >/dev/null 2>&1 & player=$!
pids+=($player)
exec 3>copy.fifo
# The sound's stream comes and goes; then the copy is awaited.
for _ in $(seq 100); do pactl list short sink-inputs | grep -q . && break; sleep 0.1; done
for _ in $(seq 100); do pactl list short sink-inputs | grep -q . || break; sleep 0.1; done
kill -INT "$player"
status=0; wait "$player" || status=$?
exec 3>&-
[ "$status" -eq 130 ] || fail "Ctrl-C while the copy was awaited gave exit status $status"
[ "$(lessons)" -eq 1 ] || fail "a lesson stopped before it was copied was kept"
echo "Ctrl-C: exit 130, nothing kept"

# No sound server: play's message, exit 1, nothing kept.
status=0
echo "kmkmk" | PULSE_SERVER="unix:$work/no-server" "$cli" train 2>no-server.err >/dev/null || status=$?
[ "$status" -eq 1 ] || fail "no server gave exit status $status"
[ "$(wc -l <no-server.err)" -eq 1 ] && grep -q "^tonvera-cli train: no audio output: " no-server.err ||
  fail "no server said: $(cat no-server.err)"
[ "$(lessons)" -eq 1 ] || fail "a lesson without sound was kept"
echo "no server: $(cat no-server.err)"
