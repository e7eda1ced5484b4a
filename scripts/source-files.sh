#!/usr/bin/env bash
# Lists the sources of the tree this script is in, NUL-separated, sorted
# bytewise, relative to the tree: in a git checkout the files git knows or
# would add (edits and new files included, what .gitignore names left out);
# without git (not installed, or an unpacked source package) every file but
# git's own folder, build folders, quilt's .pc and what .gitignore names.
# package.sh packs these; the source package's test compares with them.
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
      if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
    done | LC_ALL=C sort -z
  exit 0
fi

# .gitignore's patterns as find's: a leading or inner slash anchors one to
# the top, a trailing one matches folders only, and others match a name at
# any depth.
pruned=(-path ./.git -o -path ./.pc -o -path './obj-*')
if [ -f .gitignore ]; then
  while IFS= read -r pattern || [ -n "$pattern" ]; do
    [[ -z $pattern || $pattern == \#* ]] && continue
    folders=()
    if [[ $pattern == */ ]]; then folders=(-type d); pattern="${pattern%/}"; fi
    if [[ $pattern == */* ]]; then
      pruned+=(-o \( -path "./${pattern#/}" "${folders[@]}" \))
    else
      pruned+=(-o \( -name "$pattern" "${folders[@]}" \))
    fi
  done <.gitignore
fi
find . \( "${pruned[@]}" \) -prune -o \( -type f -o -type l \) -printf '%P\0' | LC_ALL=C sort -z
