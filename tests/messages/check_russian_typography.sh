#!/usr/bin/env bash
# Holds the Russian texts to Russian typography: every translation in
# po/ru.po, and what tonvera-cli prints under ru_RU.UTF-8 (the help of each
# command it lists, check's report, progress's table, train's announcement
# and report through a stand-in sound library, decode's timing, the
# skipped-signs line and its errors), where numbers are filled in. A Russian
# line has:
#   a decimal comma (70,0), not a point;
#   a no-break space before % (90 %) and before a unit (800 Гц, 20 WPM);
#   a whole speed without its ",0" (20 WPM, not 20,0 WPM);
#   «» quotes, not ASCII ones;
#   … rather than three dots (Morse's ...... and a synopsis' [ТЕКСТ...] aside);
#   × − → rather than x - ->;
#   after "tonvera-cli CMD: ", a message that starts in lower case;
# and each help's exit codes are written "0 — …, 1 — …".
# JSON keeps its numbers as JSON writes them.
# The punctuation that --signs keys is listed as it is typed, quotes included.
# Usage: check_russian_typography.sh TONVERA_CLI PO_FILE FAKE_PULSE_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
cli="$(realpath "$1")"
po="$(realpath "$2")"
fake_pulse="$(realpath "$3")"
# A name whose random part follows a letter, so no rule matches it in a path.
work="$(mktemp -d -t russian-typographyXXXXXX)"
trap 'rm -rf "$work"' EXIT
failures=0

# Each rule: a Perl pattern a Russian line must not match | what to write.
rules=(
  '\d\.\d|a decimal comma, as in 70,0'
  '[\d}] ?%|a no-break space before %, as in 90 %'
  '(?:[\d}]|\p{Lu}) (?:WPM|Гц|мс|дБ|зн/мин|мин)(?![\p{L}/])|a no-break space before a unit, as in 800 Гц'
  '\d,0\x{a0}WPM|a whole speed without ,0, as in 20 WPM'
  '["'\'']|«» quotes'
  '(?<![.\p{Lu}\-])\.\.\.(?![.\-])|… for three dots'
  '->|→ for an arrow'
  '\d x\b|\bx\d|× for times'
  ' - |— for a dash, «-» for the dash argument, − for minus'
  '(?:^|[\s(])-\d|− for minus'
  '^tonvera-cli(?: [a-z]+)?: \p{Lu}|lower case after the program'"'"'s name'
)
# The signs --signs keys, typed as they are.
typed_signs='\(\. , \? '

# Checks the Russian lines of FILE, named WHAT in a failure.
check_lines() {
  local what="$1" file="$2" rule pattern found
  for rule in "${rules[@]}"; do
    pattern="${rule%|*}"
    found="$(grep -nP -- "$pattern" "$file" | grep -vP -- "$typed_signs" || true)"
    if [ -n "$found" ]; then
      echo "FAIL: $what: ${rule##*|}:"
      sed 's/^/    /' <<<"$found"
      failures=$((failures + 1))
    fi
  done
}

# Every translation (the header aside), one after another.
msgexec --input="$po" sh -c '[ -z "$MSGEXEC_MSGID" ] || { cat; echo; }' >"$work/catalogue"
[ -s "$work/catalogue" ] || { echo "FAIL: no translations read from $po"; exit 1; }
check_lines "$(basename "$po")" "$work/catalogue"

# What the program prints, filled in.
russian() { env -u LANGUAGE LC_ALL=ru_RU.UTF-8 XDG_DATA_HOME="$work/data" "$cli" "$@"; }
cd "$work"
printf 'ПАРИЖ КОД 12345\n' >sent.txt
printf 'ПАРИЖ КОТ 1234\n' >copy.txt
printf 'ПАРИЖ 1234\n' >short.txt
{
  russian --help
  # The commands as the help lists them ("  render    передать ...").
  for command in $(russian --help | sed -n 's/^  \([a-z][a-z-]*\)  .*/\1/p'); do
    russian "$command" --help
  done
  russian check sent.txt copy.txt
  russian check sent.txt short.txt
  # A lesson at a rising speed, copied, and one at a steady speed.
  for speed in '--speed-up 10-20' '--wpm 20 --farnsworth 12'; do
    # shellcheck disable=SC2086 # two words each
    printf 'КМ\n' | LD_LIBRARY_PATH="$fake_pulse" FAKE_PULSE_INSTANT=1 FAKE_PULSE_SAMPLES=/dev/null \
      russian train --groups 2 --size 1 --seed 5 $speed
  done
  russian check --record sent.txt copy.txt >/dev/null
  russian progress
  echo 'привет МИР' | russian render -o lesson.wav 2>&1
  # One word: decode's timing has no gap between words to give.
  echo 'ПАРИЖ' | russian render -o word.wav
  russian decode --timing word.wav
  russian render --no-such-option 2>&1 || true
  russian render missing.txt 2>&1 || true
  russian check sent.txt 2>&1 || true
} >"$work/output" 2>&1
grep -q 'Использование' "$work/output" || { echo "FAIL: tonvera-cli is not in Russian"; exit 1; }
[ "$(grep -c '^Использование: tonvera-cli [a-z]' "$work/output")" -ge 6 ] ||
  { echo "FAIL: too few commands' help read"; exit 1; }
grep -q 'точность: .*%' "$work/output" || { echo "FAIL: check gave no report"; exit 1; }
grep -q '^Скорость ' "$work/output" || { echo "FAIL: decode gave no timing"; exit 1; }
[ "$(grep -c '^Урок: ' "$work/output")" = 2 ] || { echo "FAIL: train announced no lessons"; exit 1; }
check_lines "tonvera-cli's Russian output" "$work/output"

# Each help's exit codes as one writes them: "0 — урок сохранён, 1 — …".
bare="$(perl -Mutf8 -CSD -0777 -ne 'while (/^Код завершения:(.*?)\n\n/msg) {
  (my $codes = $1) =~ s/\s+/ /g;
  print "$codes\n" if $codes =~ /(?:^|[,;]) (?>128 \+ N|\d+) (?!—)/ }' "$work/output")"
if [ -n "$bare" ]; then
  echo "FAIL: tonvera-cli's Russian help: an exit code without its —:"
  sed 's/^/    /' <<<"$bare"
  failures=$((failures + 1))
fi
[ "$(grep -c '^Код завершения:' "$work/output")" -ge 6 ] || { echo "FAIL: too few exit codes read"; exit 1; }

# JSON is for programs: its numbers keep the point in every language (13
# signs sent, 2 wrong: 84.6 %).
json="$(russian check --json sent.txt copy.txt)"
grep -q '"accuracy":84\.6,' <<<"$json" || { echo "FAIL: check --json in Russian: $json"; exit 1; }

[ $failures -eq 0 ] || exit 1
echo "Russian typography in po/ru.po and tonvera-cli's Russian output: OK"
