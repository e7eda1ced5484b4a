# Completes command lines as Tab would in an interactive zsh with compinit and
# the completion functions of FOLDER, and prints for each line of standard
# input its sorted offers, on one line. The interactive zsh runs on a
# pseudo-terminal; a wrapper of compadd writes the offers to a file, and a
# function run after each completion (set anew each time: zsh forgets it)
# moves that file aside, which says that the completion is done.
# With "displays" as a third argument, what it prints for each line is what
# the listing would show instead: the offers with their descriptions; with
# "headers", the headers of the listing's groups, as a user's format style
# shows them.
# Usage: zsh -f zsh_complete.zsh FOLDER WORK_DIR [displays|headers] < lines
folder=$1 work=$2 shown=${3:-offers}
zmodload zsh/zpty || exit 1
zpty shell zsh -f -i
# No listing: a long one would stop at "do you wish to see all".
zpty -w shell "unsetopt auto_list auto_menu beep"
zpty -w shell "PS1= ; fpath=(${(q)folder} \$fpath); autoload -Uz compinit; compinit -u -d ${(q)work}/dump"
[[ $shown == headers ]] && zpty -w shell "zstyle ':completion:*' format '%d'"
zpty -w shell "compadd() {
  [[ \${@[1,(i)(-|--)]} == *-(O|A|D)\\ * ]] && { builtin compadd \"\$@\"; return }
  local -a offers; builtin compadd -A offers \"\$@\"
  if [[ $shown == displays ]]; then
    local d=\${@[(i)-*d]}
    (( d < \$# )) && offers=(\"\${(@P)\${@[d+1]}}\")
  elif [[ $shown == headers ]]; then
    local -i i; offers=()
    for (( i = 1; i < \$#; i++ )); do [[ \${@[i]} == -[Xx] ]] && offers+=(\"\${@[i+1]}\"); done
  fi
  (( \$#offers )) && print -rl -- \$offers >> ${(q)work}/offers
  builtin compadd \"\$@\"
}"
zpty -w shell "done_count=0
completion_done() { touch ${(q)work}/offers; mv ${(q)work}/offers ${(q)work}/done.\$(( ++done_count )) }
tab() { comppostfuncs=(completion_done); _main_complete }
zle -C tab complete-word tab; bindkey '^I' tab"

integer n=0
while IFS= read -r line; do
  zpty -w -n shell "$line"$'\t'
  (( ++n ))
  # The shell answers in its own time: wait for the completion to be done,
  # reading what it writes to its terminal meanwhile, which, left there,
  # fills the terminal's buffer until the shell stops, completions undone.
  while [[ ! -e $work/done.$n ]]; do
    while zpty -r -t shell echoed; do :; done
    sleep 0.05
  done
  zpty -w -n shell $'\C-u'
  print -r -- ${(j: :)${(ou)${(f)"$(<$work/done.$n)"}}}
done
zpty -d shell
