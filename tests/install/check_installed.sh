#!/usr/bin/env bash
# Checks what a user gets once Tonvera is installed under PREFIX (by
# cmake --install, or /usr by the Debian package, whose autopkgtest runs
# this): the layout, a valid desktop entry and AppStream data, the type of
# practice texts that desktops open with the window, and man pages that list
# exactly the options each command's --help lists, in Russian too.
# Usage: check_installed.sh PREFIX VERSION
set -euo pipefail
prefix="$(realpath "$1")"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The package compresses man pages and long documents, and keeps the licence
# in its copyright file: the installed name of FILE, whichever it is.
installed() {
  local file
  for file in "$prefix/$1" "$prefix/$1.gz" "${@:2}"; do
    [ -s "$file" ] && { echo "$file"; return; }
  done
  echo "FAIL: $1 is not installed" >&2
  return 1
}

# The Russian locale the checks read in, made in a folder of their own where
# the system lacks it (a test bed of the archive, as an unprivileged user).
if ! locale -a | grep -ix 'ru_RU\.utf-\?8' >/dev/null; then
  localedef -i ru_RU -f UTF-8 "$work/ru_RU.UTF-8" 2>/dev/null || true
  export LOCPATH="$work"
fi

id=org.tonvera.Tonvera
for file in bin/tonvera bin/tonvera-cli \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    "share/mime/packages/$id.xml" \
    "share/icons/hicolor/scalable/apps/$id.svg" \
    "share/icons/hicolor/48x48/apps/$id.png" "share/icons/hicolor/256x256/apps/$id.png" \
    share/man/man1/tonvera.1 share/man/man1/tonvera-cli.1 \
    share/man/ru/man1/tonvera.1 share/man/ru/man1/tonvera-cli.1 \
    share/bash-completion/completions/tonvera-cli share/zsh/vendor-completions/_tonvera-cli \
    share/doc/tonvera/README.md \
    share/doc/tonvera/examples/digits.dkm share/doc/tonvera/examples/cyrillic.dkm \
    share/doc/tonvera/examples/latin.dkm share/doc/tonvera/examples/radiogram.txt \
    share/tonvera/words/en.words share/tonvera/words/ru.words share/doc/tonvera/README.words \
    share/locale/ru/LC_MESSAGES/tonvera.mo; do
  installed "$file" >/dev/null
done
installed share/doc/tonvera/LICENSE "$prefix/share/doc/tonvera/copyright" >/dev/null
# The upstream changelog, which the package names changelog.
installed share/doc/tonvera/CHANGELOG.md "$prefix/share/doc/tonvera/changelog.gz" >/dev/null
[ -x "$prefix/bin/tonvera" ] && [ -x "$prefix/bin/tonvera-cli" ]

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
grep -q "^Icon=$id$" "$prefix/share/applications/$id.desktop"
# A search for CW finds the program in English and in Russian.
for key in 'Keywords' 'Keywords\[ru\]'; do
  grep -q "^$key=\(.*;\)\?CW;" "$prefix/share/applications/$id.desktop" ||
    { echo "FAIL: the desktop entry's $key lack CW"; exit 1; }
done

# The trainer: its program, entry in the menu, AppStream data, icon and page.
trainer=$id.Trainer
for file in bin/tonvera-trainer "share/applications/$trainer.desktop" \
    "share/metainfo/$trainer.metainfo.xml" "share/icons/hicolor/scalable/apps/$trainer.svg" \
    "share/icons/hicolor/48x48/apps/$trainer.png" share/man/man1/tonvera-trainer.1 \
    share/man/ru/man1/tonvera-trainer.1; do
  installed "$file" >/dev/null
done
[ -x "$prefix/bin/tonvera-trainer" ]
desktop-file-validate "$prefix/share/applications/$trainer.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$trainer.metainfo.xml"
grep -q "^Icon=$trainer$" "$prefix/share/applications/$trainer.desktop"
grep -q '^Exec=tonvera-trainer$' "$prefix/share/applications/$trainer.desktop"

# A .dkm file is a practice text once the MIME database knows the installed
# type, and the desktop opens it with the window, which takes it as its file.
# The two caches are what the package's triggers (shared-mime-info,
# desktop-file-utils) make; they are made here for any other prefix. GIO
# lists an entry only if its program is on the PATH.
type=application/x-tonvera-practice
mime_env=(env XDG_DATA_HOME="$work/no-home" XDG_DATA_DIRS="$prefix/share:/usr/share"
  PATH="$prefix/bin:$PATH")
if [ "$prefix" != /usr ]; then
  "${mime_env[@]}" update-mime-database "$prefix/share/mime"
  "${mime_env[@]}" update-desktop-database "$prefix/share/applications"
fi
example="$prefix/share/doc/tonvera/examples/cyrillic.dkm"
found="$("${mime_env[@]}" gio info -a standard::content-type "$example" |
  sed -n 's/^ *standard::content-type: //p')"
[ "$found" = "$type" ] || { echo "FAIL: cyrillic.dkm is '$found', not $type"; exit 1; }
# Read whole first: grep -q stops early, and pipefail would count gio's SIGPIPE.
handlers="$("${mime_env[@]}" gio mime "$type")"
grep -qE "^Default application for .*$type.*: $id\.desktop$" <<<"$handlers" ||
  { echo "FAIL: $type does not open with the window:"; echo "$handlers"; exit 1; }
grep -q '^Exec=tonvera %f$' "$prefix/share/applications/$id.desktop" ||
  { echo "FAIL: the desktop entry does not pass the file to tonvera"; exit 1; }
grep -q "<mediatype>$type</mediatype>" "$prefix/share/metainfo/$id.metainfo.xml" ||
  { echo "FAIL: the AppStream data does not list $type"; exit 1; }
# Software centres show the description in the reader's language, whole, with
# who makes the program, its home page and a picture of the window.
metainfo="$(cat "$prefix/share/metainfo/$id.metainfo.xml")"
[ "$(grep -c '^ *<p>$' <<<"$metainfo")" = "$(grep -c '^ *<p xml:lang="ru">$' <<<"$metainfo")" ] ||
  { echo "FAIL: the AppStream data's Russian description lacks paragraphs"; exit 1; }
for element in '<developer_name>' '<url type="homepage">https://' '<screenshot type="default">' \
    '<image>https://'; do
  grep -qF "$element" <<<"$metainfo" || { echo "FAIL: the AppStream data lacks $element"; exit 1; }
done

# Where the terminal cannot show Cyrillic (LC_ALL=C), the window's captions
# in tonvera(1) are spelt in Latin letters rather than left blank.
plain="$(LC_ALL=C MANWIDTH=80 man -l -P cat "$(installed share/man/man1/tonvera.1)" 2>&1)"
if grep -q "can't find special character" <<<"$plain" || ! grep -q '^ *Chastota signala$' <<<"$plain"; then
  echo "FAIL: under LC_ALL=C tonvera(1) loses its Cyrillic captions:"
  sed -n '/^SETTINGS/,/^FILES/p' <<<"$plain"
  exit 1
fi

# man picks each page by the reader's locale: Russian under ru_RU.UTF-8,
# English under any other.
for page in tonvera-cli tonvera; do
  bash "$(dirname "$0")/check_russian_man_page.sh" "$(installed "share/man/ru/man1/$page.1")" \
    "$version"
  for lang in ru_RU.UTF-8:ОПИСАНИЕ C.UTF-8:DESCRIPTION; do
    shown="$(env -u LC_ALL -u LANGUAGE LANG="${lang%%:*}" MANPATH="$prefix/share/man" man "$page" 2>&1)"
    grep -qx "${lang#*:}" <<<"$shown" ||
      { echo "FAIL: under LANG=${lang%%:*}, man $page shows:"; head -n 5 <<<"$shown"; exit 1; }
  done
done

# The options of one command as its help lists them (the option that starts
# each indented line; its examples may name another command's) and as its man
# page section names them.
help_options() {
  grep -oE -- '^ +(-[a-z], )?--[a-z][a-z0-9-]*' | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u
}
# Another command's option named in the prose ("a lesson of check --record")
# is not one of this command's, nor is --wp, the example of a shortened one.
man_options() {
  local others
  others="$(tr ' ' '\n' <<<"render play groups check train progress" | grep -vx "$1" | paste -sd'|')"
  sed -E "s/\<($others) +--[a-z][a-z0-9-]*//g" | grep -oE -- '--[a-z][a-z0-9-]*' |
    grep -vx -e '--name' -e '--wp' | sort -u
}
page="$(MANWIDTH=200 man -l -P cat "$(installed share/man/man1/tonvera-cli.1)" 2>/dev/null)"
section() { sed -n "/^$1\$/,/^[A-Z][A-Z ]*\$/p" <<<"$page" | sed '$d'; }
# The short forms it names are those of the commands that take the long ones.
common="$(section 'COMMON OPTIONS' | sed -E 's/short +for +--wpm, +--farnsworth +and +--freq//')"
for command in render play groups check train progress; do
  upper="$(tr a-z A-Z <<<"$command")"
  from_help="$(LC_ALL=C.UTF-8 "$prefix/bin/tonvera-cli" "$command" --help | help_options)"
  # The installed program finds its Russian catalogue, and the Russian help
  # lists the very same options.
  russian="$(LC_ALL=ru_RU.UTF-8 "$prefix/bin/tonvera-cli" "$command" --help)"
  grep -q 'Использование: tonvera-cli' <<<"$russian" ||
    { echo "FAIL: '$command --help' is not in Russian under ru_RU.UTF-8"; exit 1; }
  if [ "$(help_options <<<"$russian")" != "$from_help" ]; then
    echo "FAIL: the Russian and English '$command --help' list different options"
    diff <(echo "$from_help") <(help_options <<<"$russian") || true
    exit 1
  fi
  from_man="$(printf '%s\n%s\n' "$(section "$upper")" "$common" | man_options "$command")"
  if [ "$from_help" != "$from_man" ]; then
    echo "FAIL: the man page and '$command --help' list different options"
    diff <(echo "$from_help") <(echo "$from_man") || true
    exit 1
  fi
done
echo "installed layout, desktop entry, AppStream data, practice text type, man pages and translations: OK"
