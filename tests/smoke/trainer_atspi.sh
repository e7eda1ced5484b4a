#!/usr/bin/env bash
# The trainer as a learner with a screen reader meets it once installed: the
# build installed into a temporary prefix (its catalogue, data and desktop
# entry), started by its desktop entry's command under a Russian locale, on
# a virtual display with a session bus, the accessibility bus, a window
# manager and a private PulseAudio server. A lesson is started, heard on the
# null sink's monitor and copied with real key presses; then the checked
# copy, each sign's mark, and the score are read over the bus
# (trainer_atspi.py), and tonvera-cli finds the lesson in the history.
# Skipped (status 77) where a program it needs is not installed.
# Usage: trainer_atspi.sh BUILD_DIR
set -euo pipefail
build="$(realpath "$1")"
here="$(dirname "$(realpath "$0")")"
source "$here/virtual_display.sh"
for tool in pulseaudio pactl parec Xvfb xdotool dbus-run-session openbox xprop \
    /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: pyatspi is not installed"; exit 77; }
source "$here/../play/private_sound_server.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/org.tonvera.Tonvera.Trainer.desktop"
command="$(sed -n 's/^Exec=//p' "$entry")"
[ -n "$command" ] || fail "no Exec line in $entry"
export PATH="$prefix/bin:$PATH"
cli="$prefix/bin/tonvera-cli"

# The Russian locale, made in a folder of its own where the system lacks it.
if ! locale -a | grep -ix 'ru_RU\.utf-\?8' >/dev/null; then
  localedef -i ru_RU -f UTF-8 "$work/ru_RU.UTF-8" 2>/dev/null || true
  export LOCPATH="$work"
fi
export LANG=ru_RU.UTF-8 LC_ALL= XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/tonvera"
# A drill of two words, both PARIS, fast: a known text to copy wrong.
echo PARIS >"$work/paris.words"
printf '[train]\ngroups = 2\nwpm = 40\nfarnsworth = 40\nno-intro = yes\nwords = %s\n' \
  "$work/paris.words" >"$XDG_CONFIG_HOME/tonvera/tonvera-cli.conf"

record heard.raw
on_virtual_display 1024x768x24 dbus-run-session -- env -u QT_QPA_PLATFORM bash -c '
  set -euo pipefail
  /usr/libexec/at-spi-bus-launcher --launch-immediately & launcher=$!
  openbox >/dev/null 2>&1 & manager=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    kill -0 $manager 2>/dev/null || { openbox >/dev/null 2>&1 & manager=$!; }
    sleep 0.1
  done
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 $0 & app=$!
  trap "kill $app $manager $launcher 2>/dev/null || true" EXIT
  /usr/bin/python3 "$1"
' "$command" "$here/trainer_atspi.py" 2> >(grep -v "Failed to set fd limit" >&2)
stop_recording

[ -n "$(first_sound heard.raw)" ] || fail "nothing was heard after Ctrl+Return"
json="$("$cli" progress --json)"
grep -q '"signs":10,' <<<"$json" && grep -q '"errors":3,' <<<"$json" ||
  fail "the lesson is not in the history as checked: $json"
echo "the installed trainer's checked copy, read over the accessibility bus: OK"
