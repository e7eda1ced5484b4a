#!/usr/bin/env bash
# Checks man/po/ru.po against the English tonvera-cli(1) and tonvera(1) as
# they are now: every paragraph translated and none left fuzzy (msgcmp against a freshly
# extracted template), and the translation keeps what is literal: each
# section names the same options as the English one, and the examples'
# command lines are the English ones.
# Usage: check_translation.sh MAN_DIR
set -euo pipefail
man_dir="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A copy without any template left from an earlier run, which po4a would
# take as up to date.
cp -r "$man_dir" "$work/man"
rm -f "$work/man"/po/*.pot
cd "$work/man"
po4a --force --no-translations po4a.cfg >/dev/null
msgcmp "$man_dir/po/ru.po" po/tonvera-cli.pot ||
  fail "man/po/ru.po does not translate every paragraph of the man pages: run" \
    "'cmake --build build --target update-man-po' and translate what is new or fuzzy"

po4a --no-update po4a.cfg >/dev/null
for page in tonvera-cli.1 tonvera.1; do
  [ -s "$work/man/ru/$page" ] || fail "po4a wrote no Russian $page"
done

# Each option each section names, as "section N: --option" (the translation
# keeps the sections and their order; --name stands for any option and is
# translated).
options_by_section() {
  awk '/^\.SH/ { section++ }
       { while (match($0, /\\-\\-[a-z][a-z0-9]*(\\-[a-z0-9]+)*/)) {
           option = substr($0, RSTART, RLENGTH); gsub(/\\/, "", option)
           if (option != "--name") print "section " section ": " option
           $0 = substr($0, RSTART + RLENGTH) } }' "$1" | sort -u
}
for page in tonvera-cli.1 tonvera.1; do
  diff <(options_by_section "$man_dir/$page") <(options_by_section "$work/man/ru/$page") \
    >"$work/options" ||
    { cat "$work/options"; fail "a section of the Russian $page names other options than the English one"; }
done

# The command lines of the examples (their comments are translated).
example_commands() {
  awk '/^\.EX/ { shown = 1; next } /^\.EE/ { shown = 0 } shown && !/^#/' "$1" | sed 's/\\-/-/g'
}
english="$man_dir/tonvera-cli.1"
russian="$work/man/ru/tonvera-cli.1"
diff <(example_commands "$english") <(example_commands "$russian") >"$work/examples" ||
  { cat "$work/examples"; fail "the Russian page's examples are not the English commands"; }
[ "$(example_commands "$english" | wc -l)" -ge 10 ] || fail "too few example lines found"
echo "man/po/ru.po translates tonvera-cli.1 and tonvera.1 in full, options and examples kept: OK"
