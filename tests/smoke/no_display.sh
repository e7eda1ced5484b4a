#!/usr/bin/env bash
# The real program started where there is no display, or one that cannot be
# reached: one line on standard error that says so and how to run it under
# xvfb-run, and status 1, not Qt's abort.
# Usage: no_display.sh PATH_TO_TONVERA
set -uo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A display number that no X server serves here.
unserved=:4711
while [ -e "/tmp/.X11-unix/X${unserved#:}" ]; do unserved=":$((${unserved#:} + 1))"; done

failed=0
while IFS='|' read -r case display wanted; do
  [ -n "$case" ] || continue
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u DISPLAY \
    ${display:+DISPLAY=$display} "$program" >"$work/out" 2>"$work/err"
  status=$?
  lines=$(wc -l <"$work/err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q 'xvfb-run tonvera' "$work/err" ||
    ! grep -qF "$wanted" "$work/err" || [ -s "$work/out" ]; then
    echo "FAIL: $case: status $status, standard error:"
    cat "$work/err"
    failed=1
  else
    echo "$case: $(cat "$work/err")"
  fi
done <<CASES
no display set||tonvera: the window needs a display: none is set
a display no server serves|$unserved|cannot connect to $unserved
CASES
exit "$failed"
