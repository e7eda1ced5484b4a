#!/usr/bin/env bash
# Checks the Debian packages that build_package.sh built, as a Debian
# maintainer would: lintian (pedantic) finds no error and no warning, the
# fields and dependencies are right, the members are xz-compressed, and the
# unpacked package holds what a user needs, at the project's version.
# Usage: check_package.sh PACKAGE_DIR VERSION (the upstream version: 1.0.0 of
# the package 1.0.0-1)
set -euo pipefail
# (No pipe here ends early, as awk's exit or grep -q would: with pipefail the
# writer's SIGPIPE would fail the script at random.)
dir="$(realpath "$1")"
version="$2"
debian_version="$(dpkg-parsechangelog -l "$(dirname "$0")/../../debian/changelog" -S Version)"
arch="$(dpkg --print-architecture)"
deb="$dir/tonvera_${debian_version}_${arch}.deb"
dbgsym="$dir/tonvera-dbgsym_${debian_version}_${arch}.deb"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$deb" ] || fail "no $(basename "$deb") in $dir: $(ls "$dir")"
[ -f "$dbgsym" ] || fail "no debug symbols package $(basename "$dbgsym")"

# lintian's every error and warning, pedantic ones included, is a failure.
lintian -EvI --pedantic "$dir/tonvera_${debian_version}_${arch}.changes" >"$work/lintian" 2>&1 ||
  { cat "$work/lintian"; fail "lintian failed"; }
grep -v '^N: ' "$work/lintian" || true
if grep -E '^(E|W): ' "$work/lintian"; then fail "lintian reports errors or warnings"; fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tonvera ] && [ "$(field Section)" = hamradio ] || fail "name or section"
[ "$(field Version)" = "$version-${debian_version##*-}" ] ||
  fail "Version $(field Version), not $version with a Debian revision"
depends="$(field Depends)"
# SQLite, cairo, libsndfile and LAME are opened when first needed: named by hand.
for needed in fonts-liberation2 libqt6widgets6 libqt6svg6 libsndfile1 libmp3lame0 libsqlite3-0 \
    libcairo2 libc6; do
  grep -qw -- "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# play loads the sound server's library only when it plays; the window works
# without Qt's Russian texts, with English standard buttons.
for optional in libpulse0 qt6-translations-l10n; do
  ! grep -qw "$optional" <<<"$depends" || fail "Depends names $optional: $depends"
  grep -qw "$optional" <<<"$(field Recommends)" || fail "Recommends lacks $optional"
done
for package in "$deb" "$dbgsym"; do
  [ "$(ar t "$package" | sort | tr '\n' ' ')" = "control.tar.xz data.tar.xz debian-binary " ] ||
    fail "$(basename "$package") has members $(ar t "$package" | tr '\n' ' ')"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
id=org.tonvera.Tonvera
doc=usr/share/doc/tonvera
for file in usr/bin/tonvera usr/bin/tonvera-cli usr/bin/tonvera-trainer \
    "usr/share/applications/$id.Trainer.desktop" "usr/share/metainfo/$id.Trainer.metainfo.xml" \
    usr/share/man/man1/tonvera-trainer.1.gz \
    "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/mime/packages/$id.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" \
    usr/share/man/man1/tonvera.1.gz usr/share/man/man1/tonvera-cli.1.gz \
    usr/share/locale/ru/LC_MESSAGES/tonvera.mo \
    usr/share/man/ru/man1/tonvera-cli.1.gz usr/share/man/ru/man1/tonvera.1.gz \
    "$doc/changelog.Debian.gz" "$doc/copyright" "$doc/examples/cyrillic.dkm"; do
  [ -s "$root/$file" ] || fail "the package lacks $file"
done
# The icon as pixels, each of its size (a PNG's width and height are the two
# big-endian 32-bit numbers after its 16-byte signature and chunk header).
png_size() {
  local b
  read -ra b <<<"$(od -An -tu1 -j16 -N8 "$1")"
  echo "$(((b[0] << 24) + (b[1] << 16) + (b[2] << 8) + b[3]))x$(((b[4] << 24) + (b[5] << 16) + (b[6] << 8) + b[7]))"
}
for size in 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -s "$png" ] || fail "no ${size}x${size} icon"
  [ "$(png_size "$png")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_size "$png")"
done
[ ! -e "$root/$doc/LICENSE" ] || fail "the licence is a file of its own beside debian/copyright"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$root/$doc/copyright" || fail "the copyright file is not machine-readable"
zgrep -q "^tonvera ($debian_version)" "$root/$doc/changelog.Debian.gz" ||
  fail "the changelog lacks $debian_version"

# Every version the programs and their files show is the package's.
[ "$("$root/usr/bin/tonvera-cli" --version | head -n 1)" = "tonvera-cli $version" ] || fail "tonvera-cli --version"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/tonvera" --version)" = "tonvera $version" ] ||
  fail "tonvera --version"
for page in tonvera tonvera-cli; do
  zgrep -q "^\.TH .* \"Tonvera $version\"" "$root/usr/share/man/man1/$page.1.gz" ||
    fail "the man page $page(1) is not of version $version"
done
for page in tonvera-cli tonvera; do
  bash "$(dirname "$0")/check_russian_man_page.sh" "$root/usr/share/man/ru/man1/$page.1.gz" "$version"
done
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream release is not $version"

# Without the sound server's library (only recommended), play says so plainly
# and nothing else breaks. The library is hidden in a private mount namespace.
pulse="$(/sbin/ldconfig -p | awk '/libpulse-simple\.so\.0 / && !found { print $NF; found = 1 }')"
if [ -n "$pulse" ] && unshare -m true 2>/dev/null; then
  echo "VVV" >"$work/lesson.txt"
  set +e
  unshare -m bash -c 'mount --bind /dev/null "$0" && exec "$1" play "$2"' \
    "$pulse" "$root/usr/bin/tonvera-cli" "$work/lesson.txt" >"$work/out" 2>"$work/err"
  status=$?
  set -e
  [ "$status" = 1 ] || fail "play without libpulse exited with $status: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" = 1 ] && grep -q '^tonvera-cli play: .*libpulse-simple' "$work/err" ||
    fail "play without libpulse said: $(cat "$work/err")"
  echo "play without libpulse: $(cat "$work/err")"
else
  echo "skipped: play without libpulse (no libpulse-simple here, or no mount namespace)"
fi
echo "$(basename "$deb"), $(basename "$dbgsym"): OK"
