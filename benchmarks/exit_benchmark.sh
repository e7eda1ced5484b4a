#!/usr/bin/env bash
# How long the program lives on after "Выход" once a file dialog has shown a
# folder whose listing is slow (a stat held ten seconds by tests/smoke/SlowStat.cpp):
#   benchmarks/exit_benchmark.sh build/tonvera build/tests/libtonvera_slow_stat.so [RUNS]
set -euo pipefail
program="$(realpath "$1")"
shim="$(realpath "$2")"
runs="${3:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
touch "$work/lesson.txt" "$work/tonvera-slow-stat.txt"
cd "$work"

xvfb-run -a -s "-screen 0 1280x1024x24" env -u QT_QPA_PLATFORM bash -c '
  set -euo pipefail
  program=$0 shim=$1 runs=$2
  times=()
  for _ in $(seq "$runs"); do
    TONVERA_SLOW_STAT_SECONDS=10 LD_PRELOAD="$shim" "$program" 2>/dev/null & app=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" --name "^Tonvera\$" | head -n1)
    sleep 1 # on a loaded machine a click before the first paint can be lost
    xdotool mousemove --window "$window" 12 8 click 1; sleep 0.5     # Файл
    xdotool mousemove --window "$window" 40 50 click 1; sleep 1.5    # Открыть...
    xdotool key Escape; sleep 0.5
    xdotool mousemove --window "$window" 12 8 click 1; sleep 0.5     # Файл
    start=$(date +%s%N)
    xdotool mousemove --window "$window" 30 95 click 1               # Выход
    while kill -0 "$app" 2>/dev/null; do sleep 0.005; done
    times+=($(( ($(date +%s%N) - start) / 1000000 )))
  done
  sorted=($(printf "%s\n" "${times[@]}" | sort -n))
  echo "Выход to the end of the process, ms: ${times[*]} (median ${sorted[$(( runs / 2 ))]})"
' "$program" "$shim" "$runs"
