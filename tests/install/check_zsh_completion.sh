#!/usr/bin/env bash
# Loads tonvera-cli's zsh completion with compinit in an interactive zsh and
# completes command lines as Tab would: a table of cases, and then every
# option that each command's --help lists, which must be offered and, when it
# takes a value, taken to take one; and the descriptions in the user's
# language. Exits 77 (skipped) without zsh.
# Usage: check_zsh_completion.sh TONVERA_CLI COMPLETION_FILE
set -euo pipefail
# The completion is the same in every language; its truth is the English help.
export LC_ALL=C.UTF-8
unset LANGUAGE
command -v zsh >/dev/null || { echo "zsh is not installed"; exit 77; }
cli="$(realpath "$1")"
here="$(dirname "$(realpath "$0")")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/functions" "$work/answers" "$work/files"
cp "$2" "$work/functions/_tonvera-cli"
zsh -n "$work/functions/_tonvera-cli"

cd "$work/files"
mkdir course && touch lesson.txt notes.dkm plot.svg plot.png
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Each row: the line (its end is the cursor) | the offers expected.
cases=(
  'tonvera-cli |check config decode drill groups history play progress render send train'
  'tonvera-cli drill |calls contest pileup signs words'
  'tonvera-cli history |recover'
  'tonvera-cli config |check decode groups play progress render send set train'
  'tonvera-cli -|--help --version'
  'tonvera-cli groups --kind |digits letters mixed'
  'tonvera-cli train --kind=l|letters'
  'tonvera-cli render --format |flac mp3 ogg wav'
  'tonvera-cli play --spacing s|standard'
  'tonvera-cli groups --encoding |cp1251 utf-8'
  'tonvera-cli render -o les|lesson.txt'
  'tonvera-cli progress --plot |course plot.png plot.svg'
  'tonvera-cli render --wpm 20 --wp|'
  'tonvera-cli render -w 20 --wp|'
  'tonvera-cli play -e |'
  'tonvera-cli config set wp|wpm'
  'tonvera-cli config set qr|qrm qrn'
  'tonvera-cli config set qrn |no yes'
  'tonvera-cli config set spacing |classic standard'
  'tonvera-cli config set out|'
)
lines=()
for row in "${cases[@]}"; do lines+=("${row%%|*}"); done

# Every option of each command's help: the line offering the options, and a
# line after each option, whose offers must not be options when the option
# takes a value (help gives it one), and must be when it takes none.
declare -A valued
for command in render play groups check train progress decode send; do
  lines+=("tonvera-cli $command -")
  while read -r option; do
    for name in $(grep -oE -- '--?[a-z][a-z0-9-]*' <<<"$option"); do
      [[ $option == *' '[A-Z] ]] && valued[$command $name]=yes || valued[$command $name]=no
      lines+=("tonvera-cli $command $name -")
    done
  done < <("$cli" $command --help |
    grep -oE -- '^  (-[a-z], )?--[a-z][a-z0-9-]*( [A-Z])?' | sed -E 's/^ +//')
done

# config set's keys come from the program's help, as the one on PATH.
mapfile -t answers < <(printf '%s\n' "${lines[@]}" |
  PATH="$(dirname "$cli"):$PATH" zsh -f "$here/zsh_complete.zsh" "$work/functions" "$work/answers")
[ ${#answers[@]} -eq ${#lines[@]} ] || { echo "FAIL: zsh answered ${#answers[@]} of ${#lines[@]} lines"; exit 1; }

for i in "${!cases[@]}"; do
  [ "${answers[i]}" = "${cases[i]#*|}" ] ||
    fail "'${lines[i]}' offers '${answers[i]}', not '${cases[i]#*|}'"
done
for ((i = ${#cases[@]}; i < ${#lines[@]}; i++)); do
  read -r _ command name _ <<<"${lines[i]}"
  if [ "$name" = - ]; then
    offered=" ${answers[i]} "
    for key in "${!valued[@]}"; do
      [[ $key == "$command "* && $offered != *" ${key#* } "* ]] && fail "'$key' is not offered"
    done
  elif [ "${valued[$command $name]}" = yes ] && [[ ${answers[i]} == *--* ]]; then
    fail "'$command $name' takes a value, but options are offered after it"
  elif [ "${valued[$command $name]}" = no ] && [[ ! $name =~ ^(-h|--help|--version)$ ]] &&
      [[ ${answers[i]} != *--* ]]; then
    fail "'$command $name' takes no value, but no option is offered after it"
  fi
done

# The descriptions a listing shows are in the user's language: Russian ones
# under a Russian locale, read from the program's help, and English ones in
# English.
# A description is more than the values an option takes, and never cut
# inside «» (--spacing once read "classic", config "настройки…; «config set").
described=('tonvera-cli ' 'tonvera-cli render --ra' 'tonvera-cli train --k' 'tonvera-cli check --'
  'tonvera-cli render --spa' 'tonvera-cli decode --' 'tonvera-cli send --')
for lang in ru_RU.UTF-8 C.UTF-8; do
  mkdir -p "$work/described.$lang"
  mapfile -t shown < <(printf '%s\n' "${described[@]}" |
    env LC_ALL="$lang" PATH="$(dirname "$cli"):$PATH" zsh -f "$here/zsh_complete.zsh" \
      "$work/functions" "$work/described.$lang" displays)
  for i in "${!described[@]}"; do
    if [ $lang = ru_RU.UTF-8 ]; then
      [[ ${shown[i]} == *[А-Яа-я]* && ${shown[i]} != *'Morse code into'* &&
         ${shown[i]} != *'samples per second'* && ${shown[i]} != *'the signs'* &&
         ${shown[i]} != *'show the help'* ]] ||
        fail "under $lang, '${described[i]}' describes in English: ${shown[i]}"
      opened="${shown[i]//[^«]/}" closed="${shown[i]//[^»]/}"
      [ ${#opened} = ${#closed} ] || fail "under $lang, '${described[i]}' leaves « open: ${shown[i]}"
    else
      [[ ${shown[i]} == *' -- '[a-z]* && ${shown[i]} != *[А-Яа-я]* ]] ||
        fail "under $lang, '${described[i]}' describes: ${shown[i]}"
    fi
  done
done

# The headers of the groups, where a user's format style shows them: the
# values' in the user's language too. Each row: the line | Russian | English.
headers=('tonvera-cli |команда|command'
  'tonvera-cli render --freq |частота, Гц|hertz'
  'tonvera-cli check |переданный текст|text sent'
  'tonvera-cli send --wpm |слов в минуту|words per minute'
  'tonvera-cli render --qsb |глубина и период|depth and period')
for lang in ru_RU.UTF-8 C.UTF-8; do
  mkdir -p "$work/headers.$lang"
  mapfile -t shown < <(printf '%s\n' "${headers[@]%%|*}" |
    env LC_ALL="$lang" PATH="$(dirname "$cli"):$PATH" zsh -f "$here/zsh_complete.zsh" \
      "$work/functions" "$work/headers.$lang" headers)
  for i in "${!headers[@]}"; do
    IFS='|' read -r line russian english <<<"${headers[i]}"
    expected=$english
    [ $lang = ru_RU.UTF-8 ] && expected=$russian
    [ "${shown[i]}" = "$expected" ] || fail "under $lang, '$line' is headed '${shown[i]}', not '$expected'"
  done
done

[ $failures -eq 0 ] || exit 1
echo "zsh completion: ${#cases[@]} cases, every option of each command's help, descriptions and headers in Russian and English: OK"
