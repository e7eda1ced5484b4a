#!/usr/bin/env bash
# send runs end to end: it records a private PulseAudio server's null sink
# while play keys the text into it (as a learner's oscillator would), stops
# by itself after --stop-after seconds without a tone, and judges the
# sending: the copy, the check against the text and the timing.
# Usage: check_send.sh PATH_TO_TONVERA_CLI
set -euo pipefail
cli="$(realpath "$1")"
source "$(dirname "$(realpath "$0")")/../play/private_sound_server.sh"

PULSE_SOURCE=test.monitor "$cli" send --latin --stop-after 2 CQ DE R3ABC >sent.txt 2>sent.err &
sender=$!
pids+=($sender)
# Waits up to 10 s for a condition.
await() { for _ in $(seq 200); do eval "$1" && return 0; sleep 0.05; done; fail "waited in vain for: $1"; }
await '[ -n "$(pactl list short source-outputs)" ]'
echo "CQ DE R3ABC" | "$cli" play --wpm 20 --spacing standard --weight 60 --seed 1 ||
  fail "play exited with $?"
status=0
wait "$sender" || status=$?
[ "$status" = 0 ] || fail "send exited with $status: $(cat sent.err)"
[ "$(sed -n 2p sent.txt)" = "CQ DE R3ABC" ] || fail "send read: $(cat sent.txt)"
grep -q "accuracy 100.0%" sent.txt || fail "send's check: $(cat sent.txt)"
grep -q "^Advice: tones heavy: weight 60%, aim for 50%" sent.txt || fail "no advice: $(cat sent.txt)"
echo "send judged a sending through the sound server:"
cat sent.txt
