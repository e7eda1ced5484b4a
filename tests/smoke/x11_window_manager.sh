#!/usr/bin/env bash
# Starts the real program under a window manager (openbox) on a virtual X11
# display and checks that the main window's and the About window's outer
# frames, title bar included, stand in the middle of the screen.
# Usage: x11_window_manager.sh PATH_TO_TONVERA
set -euo pipefail
program="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

xvfb-run -a -s "-screen 0 1280x1024x24" env -u QT_QPA_PLATFORM bash -c '
  set -euo pipefail
  openbox --config-file /dev/null >/dev/null 2>&1 & wm=$!
  trap "kill $wm 2>/dev/null || true" EXIT
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  "$0" & app=$!
  trap "kill $app $wm 2>/dev/null || true" EXIT

  # The frame that the window manager drew around the window: left, top,
  # width and height, from the window and the frame extents it declared.
  frame_of() {
    local extents left right top bottom
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n "s/.* = //p" | tr -d ,)
    [ -n "$extents" ] || return 1
    read -r left right top bottom <<<"$extents"
    local info x y w h
    info=$(xwininfo -id "$1")
    x=$(sed -n "s/.*Absolute upper-left X: *//p" <<<"$info")
    y=$(sed -n "s/.*Absolute upper-left Y: *//p" <<<"$info")
    w=$(sed -n "s/.*Width: *//p" <<<"$info")
    h=$(sed -n "s/.*Height: *//p" <<<"$info")
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
  }

  # Waits until the frame of the window named $1 is centred; says where it is if it never is.
  expect_centred() {
    local window="" frame="" x y w h
    for _ in $(seq 50); do
      window=$(xdotool search --onlyvisible --pid "$app" --name "^$1\$" 2>/dev/null | head -n1) || true
      if [ -n "$window" ] && frame=$(frame_of "$window"); then
        read -r x y w h <<<"$frame"
        [ "$x" -eq $(((1280 - w) / 2)) ] && [ "$y" -eq $(((1024 - h) / 2)) ] && return 0
      fi
      sleep 0.1
    done
    echo "FAIL: the frame of \"$1\" is at ${x:-?},${y:-?} (${w:-?} x ${h:-?}), not in the middle of 1280 x 1024"
    return 1
  }

  expect_centred Tonvera
  main=$(xdotool search --onlyvisible --pid "$app" --name "^Tonvera\$" | head -n1)
  sleep 1 # on a loaded machine a click before the first paint can be lost
  xdotool mousemove --window "$main" 128 8 click 1   # "Справка" in the menu bar
  expect_centred "Автор"
' "$program"
echo "both frames centred"
