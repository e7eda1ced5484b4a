#!/usr/bin/env bash
# send --key keys through the keyer with a sidetone heard on the sound
# server: a paddle's squeezes on a serial port (the modem lines scripted by
# a stand-in for TIOCMGET) key PARIS in iambic B, send reads it sign by
# sign, and decode --input, recording the server's null sink, reads the
# sidetone as PARIS too.
# Usage: check_key_sidetone.sh PATH_TO_TONVERA_CLI PATH_TO_FAKE_MODEM_LINES
set -euo pipefail
cli="$(realpath "$1")"
shim="$(realpath "$2")"
source "$(dirname "$(realpath "$0")")/../play/private_sound_server.sh"

PULSE_SOURCE=test.monitor "$cli" decode --input --latin >decoded.txt 2>decoded.err &
decoder=$!
pids+=($decoder)
await() { for _ in $(seq 200); do eval "$1" && return 0; sleep 0.05; done; fail "waited in vain for: $1"; }
await '[ -n "$(pactl list short source-outputs)" ]'
# In blocks of 4 ms (a unit is 15): P A R I S, as in the command line's tests.
script="1:-,6:cts,24:-,70:dsr,10:cts+dsr,30:dsr,70:-,10:cts+dsr,110:-,6:cts,6:dsr,28:-,6:cts,104:-,"
script+="40:cts,50:-,80:cts"
# The sidetone is kept 15 ms ahead of the server, which a loaded machine's
# scheduler can outlast: the sink then plays silence inside an element and
# PARIS is heard as something else. Here libpulse keeps it half a second
# ahead, so what the server hears is the keying whatever the load.
LD_PRELOAD="$shim" FAKE_MODEM_LINES="$script" PULSE_LATENCY_MSEC=500 "$cli" send --latin --stop-after 1 \
  --key serial:/dev/null --keyer iambic-b --freq 700 PARIS >sent.txt 2>sent.err ||
  fail "send exited with $?: $(cat sent.err)"
grep -q "no sidetone" sent.err && fail "no sidetone: $(cat sent.err)"
[ "$(sed -n 2p sent.txt)" = "PARIS" ] || fail "send read: $(cat sent.txt)"
await 'grep -q "PARIS" decoded.txt'
kill -INT "$decoder"
wait "$decoder" || true
[ "$(head -n1 decoded.txt)" = "PARIS" ] || fail "the sidetone was heard as '$(cat decoded.txt)'"
echo "send keyed PARIS on a paddle, heard as a sidetone and read back:"
cat sent.txt
