#!/usr/bin/env bash
# Checks a Russian man page (tonvera-cli(1) or tonvera(1)) as a Russian
# learner reads it: man renders it under ru_RU.UTF-8 with no warning of any
# kind from groff, in Russian, at the project's version.
# Usage: check_russian_man_page.sh PAGE VERSION (the page gzip-compressed or not)
set -euo pipefail
page="$1"
version="$2"
fail() { echo "FAIL: $*"; exit 1; }
name="$(basename "$page")"
name="${name%%.*}"
[ -d "${LOCPATH:-/nonexistent}/ru_RU.UTF-8" ] || locale -a | grep -ix 'ru_RU\.utf-\?8' >/dev/null ||
  fail "this system lacks the ru_RU.UTF-8 locale (scripts/setup-debian.sh makes it)"
err="$(mktemp)"
trap 'rm -f "$err"' EXIT
text="$(env -u LC_ALL -u LANGUAGE LANG=ru_RU.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" 2>"$err")"
[ ! -s "$err" ] || { cat "$err"; fail "$page renders with warnings under ru_RU.UTF-8"; }
# Russian headings and prose, none of the English ones.
grep -qx 'ОПИСАНИЕ' <<<"$text" && grep -qx 'СМОТРИТЕ ТАКЖЕ' <<<"$text" &&
  grep -qE 'азбук(а|и|ой) Морзе' <<<"$text" || fail "$page is not in Russian: $(head -n 20 <<<"$text")"
! grep -qE '^(NAME|DESCRIPTION|EXAMPLES|SEE ALSO)$' <<<"$text" || fail "$page has English headings"
grep -q "^Tonvera $version  .*${name^^}(1)\$" <<<"$text" ||
  fail "$page does not show version $version: $(tail -n 1 <<<"$text")"
echo "$page: Russian, version $version, no warnings: OK"
