#!/usr/bin/env bash
# decode --input reads what the sound server records: play keys a lesson
# into a private PulseAudio server's null sink, decode records its monitor
# and prints the text; Ctrl-C ends the recording and the last sign and the
# timing are still given. Without a server it says so in one line, exit 1.
# Usage: check_decode_input.sh PATH_TO_TONVERA_CLI
set -euo pipefail
cli="$(realpath "$1")"
source "$(dirname "$(realpath "$0")")/../play/private_sound_server.sh"

echo "CQ DE R3ABC 73" >lesson.txt
PULSE_SOURCE=test.monitor "$cli" decode --input --latin --timing >decoded.txt 2>decoded.err &
decoder=$!
pids+=($decoder)
# Waits up to 10 s for a condition.
await() { for _ in $(seq 200); do eval "$1" && return 0; sleep 0.05; done; fail "waited in vain for: $1"; }
await '[ -n "$(pactl list short source-outputs)" ]'
"$cli" play --wpm 22 --spacing standard lesson.txt || fail "play exited with $?"
# Each sign is printed once the gap after it is long enough: the last one too.
await 'grep -q "CQ DE R3ABC 73" decoded.txt'
kill -INT "$decoder"
status=0
wait "$decoder" || status=$?
[ "$status" = 0 ] || fail "decode --input exited with $status: $(cat decoded.err)"
[ "$(head -n1 decoded.txt)" = "CQ DE R3ABC 73" ] || fail "decode --input read '$(cat decoded.txt)'"
grep -q "^Speed 22 WPM" decoded.txt || fail "no timing: $(cat decoded.txt)"
echo "decoded from the sound server: $(head -n1 decoded.txt)"

# No server: one line, status 1.
kill "${pids[0]}"
wait "${pids[0]}" 2>/dev/null || true
status=0
"$cli" decode --input >none.txt 2>none.err || status=$?
[ "$status" = 1 ] || fail "without a server decode --input exited with $status"
[ "$(wc -l <none.err)" = 1 ] && grep -q "^tonvera-cli decode: no sound input: " none.err ||
  fail "without a server decode --input said: $(cat none.err)"
echo "without a server: $(cat none.err)"
