#!/usr/bin/env bash
# Builds the Debian package from the built programs and checks it as dpkg
# would see it: its name, section and dependencies, and the unpacked layout.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb="$(ls "$work"/tonvera_*_*.deb)"
[[ "$(basename "$deb")" =~ ^tonvera_[0-9.]+_[a-z0-9]+\.deb$ ]] || { echo "FAIL: named $deb"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tonvera ] && [ "$(field Section)" = hamradio ]
depends="$(field Depends)"
for needed in libqt6widgets6 libqt6svg6 qt6-translations-l10n libsndfile1 libpulse0 libc6; do
  grep -q "$needed" <<<"$depends" || { echo "FAIL: Depends lacks $needed: $depends"; exit 1; }
done
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ]

dpkg-deb -x "$deb" "$work/root"
for file in usr/bin/tonvera usr/bin/tonvera-cli \
    usr/share/applications/org.tonvera.Tonvera.desktop \
    usr/share/metainfo/org.tonvera.Tonvera.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/org.tonvera.Tonvera.svg \
    usr/share/man/man1/tonvera.1 usr/share/man/man1/tonvera-cli.1 \
    usr/share/doc/tonvera/LICENSE usr/share/doc/tonvera/examples/cyrillic.dkm; do
  [ -s "$work/root/$file" ] || { echo "FAIL: the package lacks $file"; exit 1; }
done
"$work/root/usr/bin/tonvera-cli" --version
echo "$(basename "$deb"): OK"
