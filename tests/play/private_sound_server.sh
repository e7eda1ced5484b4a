# Sourced by the tests that hear tonvera-cli: a scratch folder to work in
# and a private PulseAudio server there, whose null sink "test" has the
# stream's rate, channels and format (so nothing is resampled) and no
# rewinds (so its monitor records a new stream from its first sample, where
# a sink that rewinds would have played it into time the monitor had already
# recorded). Sets work, pids, fail, record, stop_recording and first_sound; XDG_DATA_HOME
# too, so that no history of the user's is touched.
work="$(mktemp -d)"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" XDG_DATA_HOME="$work/data"
unset PULSE_SERVER
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
cd "$work"
pids=()
# KEEP=1 keeps the folder, with the recordings, for a look.
cleanup() { kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
  --log-target=file:"$work/pulse.log" \
  --load="module-null-sink sink_name=test rate=44100 channels=1 format=s16le norewinds=1" \
  --load=module-native-protocol-unix &
pids+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || fail "the test's sound server did not start"

record() { parec -d test.monitor --format=s16le --rate=44100 --channels=1 >"$1" & recorder=$!; pids+=($recorder); sleep 0.3; }
stop_recording() { sleep 0.5; kill "$recorder"; wait "$recorder" 2>/dev/null || true; }
# The number of the first sample that is not silence (from 1), or nothing.
first_sound() { od -An -v -td2 -w2 "$1" | awk '$1 != 0 && !found { print NR; found = 1 }'; }
