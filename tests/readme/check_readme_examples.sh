#!/usr/bin/env bash
# Runs the README's examples as a reader pastes them into one shell: every
# ```sh block in order, in a fresh temporary folder, with the built programs
# first on PATH and a home of its own. ```console blocks are shown, not run:
# they open a window, wait for a learner at a terminal or a key, or build the
# project. What plays goes to the tests' stand-in sound server at once, and
# sox's play reads its sound into nothing; the installed package's data
# (/usr/share/tonvera, /usr/share/doc/tonvera/examples) is read from the
# checkout. The first example that fails is named by its README line.
# Usage: check_readme_examples.sh README SOURCE_DIR FAKE_PULSE_DIR PROGRAM_DIR...
set -euo pipefail
readme=$(realpath "$1")
source_dir=$(realpath "$2")
fake_pulse=$(realpath "$3")
shift 3
programs=$(realpath "$@" | paste -sd:)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/home" "$work/tmp" "$work/start"

cat >"$work/bin/play" <<'PLAY'
#!/bin/sh
# sox's play without a sound card: the sound is read and decoded, not heard.
exec sox "$@" -t raw /dev/null
PLAY
chmod +x "$work/bin/play"

# One README line is one line of the script, blank outside the sh blocks, so
# $LINENO is the README's line; the first line, the title, sets the shell up.
awk -v share="$source_dir/data/" -v examples="$source_dir/examples" -v readme="$readme" '
  NR == 1 {
    print "set -euE -o pipefail; trap '\''status=$?; printf \"%s:%s: this example failed (status %s):\\n%s\\n\" \"" readme "\" $LINENO $status \"$(sed -n \"${LINENO}p\" \"" readme "\")\" >&2; exit 1'\'' ERR"
    next
  }
  /^ *```/ {
    if (in_sh) in_sh = 0
    else if ($0 ~ /^ *```sh$/) { in_sh = 1; blocks++ }
    print ""
    next
  }
  in_sh {
    gsub("/usr/share/doc/tonvera/examples", examples)
    gsub("/usr/share/tonvera/", share)
    print
    next
  }
  { print "" }
  END { print "echo \"" readme ": " blocks " blocks of examples ran\"" }
' "$readme" >"$work/examples.sh"
grep -q '[^[:space:]]' <(sed 1d "$work/examples.sh" | sed '$d') ||
  { echo "no \`\`\`sh block in $readme" >&2; exit 1; }

cd "$work/start"
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
  HOME="$work/home" TMPDIR="$work/tmp" LANG=C.UTF-8 LC_ALL= LANGUAGE= \
  PATH="$programs:$work/bin:$PATH" \
  LD_LIBRARY_PATH="$fake_pulse" FAKE_PULSE_INSTANT=1 \
  bash "$work/examples.sh" </dev/null
