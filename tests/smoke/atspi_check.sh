#!/usr/bin/env bash
# Starts the real program on a virtual display with its own session bus and
# accessibility bus, as a desktop does when a screen reader runs, and checks
# through that bus what a reader gets (atspi_check.py).
# Usage: atspi_check.sh PATH_TO_TONVERA
set -euo pipefail
source "$(dirname "$(realpath "$0")")/virtual_display.sh"
program="$(realpath "$1")"
checker="$(dirname "$(realpath "$0")")/atspi_check.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

session() {
on_virtual_display 1024x768x24 dbus-run-session -- env -u QT_QPA_PLATFORM bash -c '
  set -euo pipefail
  /usr/libexec/at-spi-bus-launcher --launch-immediately & launcher=$!
  # The window manager gives the main window back its activation when a
  # dialog closes. On a loaded machine its first connection to the display
  # just made can fail: it is started again until it runs.
  openbox >/dev/null 2>&1 & manager=$!
  # A window mapped while the manager is still taking over the screen can
  # stay unmapped: start the program once the manager runs.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    kill -0 $manager 2>/dev/null || { openbox >/dev/null 2>&1 & manager=$!; }
    sleep 0.1
  done
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$0" & app=$!
  trap "kill $app $manager $launcher 2>/dev/null || true" EXIT
  /usr/bin/python3 "$1"
' "$program" "$checker" 2> >(grep -v "Failed to set fd limit" >&2)
}
# A machine loaded by other tests can drop a key while a dialog opens; a fault
# of the program fails both sessions.
session || { echo "one more session after a failed one"; session; }
