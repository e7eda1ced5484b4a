#!/usr/bin/env bash
# Every Russian translation keeps to po/glossary.txt: no text of po/ru.po or
# man/po/ru.po holds a word the glossary names for another.
# Usage: check_glossary.sh SOURCE_DIR
set -euo pipefail
export LC_ALL=ru_RU.UTF-8 # the patterns hold Cyrillic ranges, which C.UTF-8 refuses
root="$(realpath "$1")"
status=0
for po in "$root/po/ru.po" "$root/man/po/ru.po"; do
  # The translations alone, one per line: the English texts may say anything.
  translations="$(msgexec -i "$po" 0 | tr '\0\n' '\n ')"
  while IFS=$'\t' read -r avoid use; do
    [[ -z "$avoid" || "$avoid" == \#* ]] && continue
    if found="$(grep -oE -- "$avoid" <<<"$translations" | sort -u | paste -sd' ')"; then
      echo "FAIL: ${po#"$root"/} says '$found' where the glossary has: $use"
      status=1
    fi
  done <"$root/po/glossary.txt"
done
[ "$status" = 0 ] && echo "both catalogues keep to the glossary"
exit "$status"
