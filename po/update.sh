#!/usr/bin/env bash
# After changing a message in the sources: brings every LANGUAGE.po up to
# date with them. New or changed texts are then untranslated or fuzzy, which
# the catalogue test reports until they are translated.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
template="$(mktemp --suffix=.pot)"
trap 'rm -f "$template"' EXIT
bash "$here/extract.sh" "$template"
for po in "$here"/*.po; do
  msgmerge --quiet --update --backup=none --no-wrap "$po" "$template"
  msgattrib --no-obsolete --no-wrap --output-file="$po" "$po" # texts the sources no longer have
done
