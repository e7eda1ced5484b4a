#!/usr/bin/env bash
# Starts the real program on virtual X11 displays without a window manager
# under a scale factor, and checks that the window stands in the middle of
# the screen to the screen pixel, which Qt's own scaled placement misses by
# one at 1.5 and 1.25.
# Usage: x11_scaled_centring.sh PATH_TO_TONVERA
set -euo pipefail
source "$(dirname "$(realpath "$0")")/virtual_display.sh"
program="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

failed=0
# screen, scale factor
for setting in "1280x1024 1.5" "1024x768 1.25" "1280x1024 1.25" "1920x1080 1.5"; do
  read -r screen scale <<<"$setting"
  placed=$(on_virtual_display ${screen}x24 env -u QT_QPA_PLATFORM QT_SCALE_FACTOR="$scale" bash -c '
    set -euo pipefail
    "$0" 2>/dev/null & app=$!
    trap "kill $app 2>/dev/null || true" EXIT
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$app" --name "^Tonvera\$" | head -n1)
    [ -n "$window" ] || { echo "no Tonvera window appeared" >&2; exit 1; }
    sleep 0.5
    xdotool getwindowgeometry --shell "$window"
  ' "$program")
  eval "$placed"
  width=${screen%x*}
  height=${screen#*x}
  expected="$(((width - WIDTH) / 2)),$(((height - HEIGHT) / 2))"
  if [ "$X,$Y" != "$expected" ]; then
    echo "FAIL: at $scale on $screen the ${WIDTH}x$HEIGHT window stands at $X,$Y, not $expected"
    failed=1
  else
    echo "at $scale on $screen: ${WIDTH}x$HEIGHT at $X,$Y"
  fi
done
exit $failed
