#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test Tonvera.
# Safe to run again; works as root or through sudo.
set -euo pipefail

packages=(
  # building
  build-essential cmake ninja-build pkgconf dpkg-dev libsndfile1-dev libmp3lame-dev libpulse-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev librsvg2-bin libxkbcommon-dev
  # the Russian man page, translated through man/po/ru.po
  po4a
  # the Debian package (fakeroot: dpkg before 1.22.13, as in bookworm, builds
  # the binary package as root unless told Rules-Requires-Root: no, which is
  # now the default and left out)
  debhelper fakeroot lintian ccache
  # the package's own tests (debian/tests), run as the archive runs them
  autopkgtest
  # the command line's translations, and the Russian locale its messages and
  # man page are tried in
  gettext locales libc-l10n
  # the learner's history (SQLite) and its charts (cairo: SVG and PNG)
  libsqlite3-dev libcairo2-dev
  # the window placed in screen pixels on X11 under a scale factor
  libxcb1-dev
  # the window's font configuration read while it connects to the display
  libfontconfig-dev
  # running: the icon's SVG engine, Qt's Russian texts, fonts, a player
  libqt6svg6 qt6-translations-l10n fonts-dejavu-core fonts-liberation2 sox
  # testing
  libgtest-dev libgmock-dev googletest libbenchmark-dev libx11-dev libxdamage-dev
  xvfb xauth x11-utils xdotool imagemagick openbox
  desktop-file-utils appstream man-db bash-completion zsh
  # the type of practice texts: the MIME database and a lookup in it
  shared-mime-info libglib2.0-bin
  pulseaudio pulseaudio-utils multimon-ng
  # editing and recovering a history by hand, as its messages tell the learner
  sqlite3
  # the window as a screen reader reads it: a session bus, the accessibility
  # bus and its Python client, a window manager, and Qt's switch for
  # accessibility in the window tests
  dbus-daemon at-spi2-core python3-pyatspi openbox qt6-base-private-dev
  # benchmarking: another Morse tool to compare compressed lessons with
  ebook2cw
)

missing=()
for pkg in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Another installation under way (a second build, an autopkgtest) is waited
# for, not failed on: apt-get install waits for its lock, update is tried
# again while the lists are locked.
apt_update() {
  local errors
  errors="$(mktemp)"
  for _ in $(seq 120); do
    if $sudo apt-get update -q 2>"$errors"; then
      rm -f "$errors"
      return 0
    fi
    grep -q 'Could not get lock' "$errors" || break
    sleep 5
  done
  cat "$errors" >&2
  rm -f "$errors"
  return 1
}
if [ ${#missing[@]} -gt 0 ]; then
  apt_update
  $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi
# The tests run tonvera-cli and read its man page in Russian.
locale -a | grep -ix 'ru_RU\.utf-\?8' >/dev/null || $sudo localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
