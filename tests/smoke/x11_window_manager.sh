#!/usr/bin/env bash
# Starts the real program under a window manager (openbox) on a virtual X11
# display and checks where the outer frames, title bar included, of every
# window it opens stand: the main window, the question before saving an
# empty text and the About window in the middle of the screen, the file
# dialogs centred across it with their tops a third of the way down.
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

  # Waits until the frame of the window named $1 stands where it should: in
  # the middle of the screen ($2 = 2) or centred across it with its top a
  # third of the way down ($2 = 3). Says where it is if it never does.
  expect_placed() {
    local window="" frame="" x y w h
    for _ in $(seq 50); do
      window=$(xdotool search --all --onlyvisible --pid "$app" --name "^$1\$" 2>/dev/null | head -n1) || true
      if [ -n "$window" ] && frame=$(frame_of "$window"); then
        read -r x y w h <<<"$frame"
        [ "$x" -eq $(((1280 - w) / 2)) ] && [ "$y" -eq $(((1024 - h) / $2)) ] && return 0
      fi
      sleep 0.1
    done
    echo "FAIL: the frame of \"$1\" is at ${x:-?},${y:-?} (${w:-?} x ${h:-?}), not where 1280 x 1024 / $2 puts it"
    return 1
  }
  # Keys to the window that has the focus, each once the one before has been taken.
  keys() { for key in "$@"; do xdotool key "$key"; sleep 0.3; done; }

  expect_placed Tonvera 2
  main=$(xdotool search --all --onlyvisible --pid "$app" --name "^Tonvera\$" | head -n1)
  sleep 1 # on a loaded machine a click before the first paint can be lost
  keys alt Down Down Down Return   # "Сохранить как..." with the editor empty
  expect_placed Confirm 2
  keys Return                      # Yes: the save dialog
  expect_placed "Сохранить как" 3
  keys Escape
  keys alt Down Down Return        # "Открыть..."
  expect_placed "Открыть" 3
  keys Escape
  xdotool mousemove --window "$main" 128 8 click 1   # "Справка" in the menu bar
  expect_placed "Автор" 2
' "$program"
echo "every frame in its place"
