#!/usr/bin/env bash
# Every text the command line marks for translation has a translation, not a
# fuzzy guess, in each LANGUAGE.po, and each compiles cleanly: plural forms
# and printf directives as the English has them.
# Usage: check_catalogue.sh SOURCE_DIR
set -euo pipefail
root="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
bash "$root/po/extract.sh" "$work/tonvera.pot"
status=0
for po in "$root"/po/*.po; do
  msgcmp "$po" "$work/tonvera.pot" || { echo "FAIL: $(basename "$po") lacks translations"; status=1; }
  fuzzy="$(msgattrib --only-fuzzy --no-obsolete "$po")"
  [ -z "$fuzzy" ] || { echo "$fuzzy"; echo "FAIL: $(basename "$po") has fuzzy entries"; status=1; }
  msgfmt --check --statistics --output-file=/dev/null "$po" || status=1
done
exit $status
