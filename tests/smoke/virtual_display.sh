# Sourced by the tests that run a window on X11: on_virtual_display SCREEN
# COMMAND... runs COMMAND on an Xvfb of its own, SCREEN (1024x768x24) its
# screen 0, and gives back COMMAND's status. Xvfb picks a free display itself
# and names it once it takes connections (-displayfd), where xvfb-run -a
# guesses one from the lock files and two tests, or two test runs, starting
# at once can guess the same. It never resets (-noreset): a server resets
# when its last client leaves, and refuses whoever connects meanwhile, as
# the program starting while xdotool looks for its window.
on_virtual_display() {
  local screen="$1" ready status=0 number="" server
  shift
  ready="$(mktemp -u)"
  mkfifo "$ready"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$ready" >/dev/null 2>&1 &
  server=$!
  # Until Xvfb names its display or ends: a slow machine takes its time.
  read -r -t 120 number <"$ready" || true
  rm -f "$ready"
  if [ -z "$number" ]; then
    kill "$server" 2>/dev/null || true
    echo "Xvfb did not start" >&2
    return 1
  fi
  DISPLAY=":$number" "$@" || status=$?
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  return "$status"
}

# In a script run on the display: waits for the visible window whose title
# matches the pattern, then clicks its middle, since with no window manager
# the keys go where the pointer is. Sets window and its geometry (X, Y,
# WIDTH, HEIGHT).
point_at_window() {
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window named $1 appeared"; return 1; }
  sleep 1 # on a loaded machine a key before the first paint can be lost
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
}
export -f point_at_window
