#!/usr/bin/env bash
# Starts the real program under a window manager (openbox) on a virtual X11
# display and checks where the outer frames, title bar included, of every
# window it opens stand: the main window, the question before saving an
# empty text and the About window in the middle of the screen, the file
# dialogs centred across it with their tops a third of the way down. Then
# at a scale too large for a smaller screen: the main window's top-left
# corner stays in view, and standard error says once which scale fits.
# Usage: x11_window_manager.sh PATH_TO_TONVERA
set -euo pipefail
source "$(dirname "$(realpath "$0")")/virtual_display.sh"
# xdotool matches the dialogs' Russian titles only in a UTF-8 locale, which a
# shell without LANG (a container, a chroot) does not have.
export LC_ALL=C.UTF-8
program="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -m 700 runtime
export XDG_RUNTIME_DIR="$work/runtime" # Qt says nothing else on standard error

# Runs the checks ($1) on a screen of the given size ($2 x $3) under openbox.
session() {
  on_virtual_display $2x$3x24 env -u QT_QPA_PLATFORM CHECKS="$1" W="$2" H="$3" bash -c '
  set -euo pipefail
  openbox --config-file /dev/null >/dev/null 2>&1 & wm=$!
  trap "kill \$wm 2>/dev/null || true" EXIT
  # On a loaded machine the first connection to a display just made can fail:
  # the manager is started again until it runs.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    kill -0 $wm 2>/dev/null || { openbox --config-file /dev/null >/dev/null 2>&1 & wm=$!; }
    sleep 0.1
  done
  "$0" 2>"$PWD/$CHECKS.err" & app=$!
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
        [ "$x" -eq $(((W - w) / 2)) ] && [ "$y" -eq $(((H - h) / $2)) ] && return 0
      fi
      sleep 0.1
    done
    echo "FAIL: the frame of \"$1\" is at ${x:-?},${y:-?} (${w:-?} x ${h:-?}), not where $W x $H / $2 puts it"
    return 1
  }
  # Keys to the window that has the focus, each once the one before has been taken.
  keys() { for key in "$@"; do xdotool key "$key"; sleep 0.3; done; }

  if [ "$CHECKS" = large ]; then
    # The window is larger than the screen: its top-left corner in view.
    for _ in $(seq 50); do
      main=$(xdotool search --all --onlyvisible --pid "$app" --name "^Tonvera\$" | head -n1) || true
      [ -n "$main" ] && frame=$(frame_of "$main") && break
      sleep 0.1
    done
    read -r x y w h <<<"$frame"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ "$h" -gt "$H" ] ||
      { echo "FAIL: at a scale too large the frame is at $x,$y ($w x $h)"; exit 1; }
    sleep 1 # the warning follows the first drawing
    exit 0
  fi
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
}

session placed 1280 1024
[ ! -s placed.err ] || { echo "FAIL: a window that fits has standard error say:"; cat placed.err; exit 1; }
echo "every frame in its place"

# QT_SCALE_FACTOR=1.5 on 1366 x 768 leaves 512 of the 533 pixels the window is high.
QT_SCALE_FACTOR=1.5 session large 1366 768
expected="tonvera: the window is larger than the screen's free area; it fits with QT_SCALE_FACTOR=1.4 or less"
[ "$(cat large.err)" = "$expected" ] ||
  { echo "FAIL: at a scale too large standard error says:"; cat large.err; exit 1; }
echo "a window larger than the screen keeps its corner in view and says which scale fits"
