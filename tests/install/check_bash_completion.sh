#!/usr/bin/env bash
# Loads tonvera-cli's bash completion with bash-completion, as an interactive
# bash would, and completes command lines as Tab would: a table of cases, and
# then every option that each command's --help lists, which must be offered
# and, when it takes a value, taken to take one.
# Usage: check_bash_completion.sh TONVERA_CLI COMPLETION_SCRIPT
# (no "set -u": bash-completion's functions are not written for it)
# The completion is the same in every language; its truth is the English help.
export LC_ALL=C.UTF-8
unset LANGUAGE
cli="$(realpath "$1")"
script="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

source /usr/share/bash-completion/bash_completion || exit 1
source "$script" || exit 1
function="$(complete -p tonvera-cli 2>/dev/null | grep -oE -- '-F [^ ]+' | cut -c4-)"
[ -n "$function" ] || { echo "FAIL: no completion is registered for tonvera-cli"; exit 1; }

# The sorted offers for a command line whose cursor is at its end.
complete_line() {
  COMP_LINE="$1" COMP_POINT=${#1}
  read -ra COMP_WORDS <<<"$1"
  [[ $1 == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "$function" tonvera-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
}

cd "$work" || exit 1
mkdir course && touch lesson.txt notes.dkm plot.svg plot.png ./-dash.txt
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Each row: the line (its end is the cursor) | the offers expected. A row
# guards against the fault its line would show.
cases=(
  'tonvera-cli |check config decode drill groups history play progress render send train'
  'tonvera-cli drill |calls contest pileup signs words'
  'tonvera-cli history |recover'
  'tonvera-cli config |check decode groups play progress render send set train'
  'tonvera-cli pr|progress'
  'tonvera-cli -|--help --version'
  'tonvera-cli groups --ki|--kind'
  'tonvera-cli groups --kind |digits letters mixed'
  'tonvera-cli train --kind=l|letters'
  'tonvera-cli render --format |flac mp3 ogg wav'
  'tonvera-cli play --spacing s|standard'
  'tonvera-cli render --rate |11025 22050 44100'
  'tonvera-cli groups --encoding |cp1251 utf-8'
  'tonvera-cli check --encoding |auto cp1251 utf-8'
  'tonvera-cli render -o les|lesson.txt'
  'tonvera-cli render --output=cou|course'
  'tonvera-cli progress --plot |course plot.png plot.svg'
  'tonvera-cli render --wpm 20 notes|notes.dkm'
  'tonvera-cli render --wpm |'
  'tonvera-cli render --wpm 20 --wp|'
  'tonvera-cli check --signs |itu ru'
  'tonvera-cli drill contest --exchange |oblast serial'
  'tonvera-cli groups --words not|notes.dkm'
  'tonvera-cli render -- -|-dash.txt'
  'tonvera-cli groups |'
  'tonvera-cli check lesson.txt notes.dkm |'
  'tonvera-cli play lesson.txt |'
  'tonvera-cli progress --j|--json'
  'tonvera-cli decode --t|--timing'
  'tonvera-cli send --from les|lesson.txt'
  'tonvera-cli send |'
  'tonvera-cli render -w |'
  'tonvera-cli render -w 20 -e 10 -f 600 notes|notes.dkm'
  'tonvera-cli config set wp|wpm'
  'tonvera-cli config set qr|qrm qrn'
  'tonvera-cli config set qrn |no yes'
  'tonvera-cli config set spacing |classic standard'
  'tonvera-cli config set out|'
  'tonvera-cli config set wpm 22 |'
)
for row in "${cases[@]}"; do
  line="${row%%|*}" expected="${row#*|}"
  got="$(complete_line "$line")"
  [ "$got" = "$expected" ] || fail "'$line' offers '$got', not '$expected'"
done

# Every option of the help, known to the completion for its command: offered
# after "-", and a word after it is its value when the help gives it one.
for command in render play groups check train progress decode send \
  'drill signs' 'drill calls' 'drill words' 'drill pileup' 'drill contest'; do
  help="$("$cli" $command --help)" || { fail "$command --help"; continue; }
  offered=" $(complete_line "tonvera-cli $command -") "
  options="$(grep -oE -- '^  (-[a-z], )?--[a-z][a-z0-9-]*( [A-Z])?' <<<"$help" | sed -E 's/^ +//')"
  [ -n "$options" ] || fail "no options found in '$command --help'"
  while read -r option; do
    valued=no
    [[ $option == *' '[A-Z] ]] && valued=yes
    for name in $(grep -oE -- '--?[a-z][a-z0-9-]*' <<<"$option"); do
      [[ $offered == *" $name "* ]] || fail "'$command $name' is not offered"
      after="$(complete_line "tonvera-cli $command $name -")"
      if [ $valued = yes ] && [[ $after == *--* ]]; then
        fail "'$command $name' takes a value, but options are offered after it"
      elif [ $valued = no ] && [[ $after != *--* ]]; then
        fail "'$command $name' takes no value, but no option is offered after it"
      fi
    done
  done <<<"$options"
done

[ $failures -eq 0 ] || exit 1
echo "bash completion: ${#cases[@]} cases and every option of each command's help: OK"
