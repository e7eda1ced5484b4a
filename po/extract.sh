#!/usr/bin/env bash
# Writes the template of every text the command line shows, as the sources
# mark them (_, N_, P_), to the file named.
# Usage: extract.sh OUTPUT.pot
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
find audio cli drills keyinput messages history charts posix practice reports session settings trainer -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
  xgettext --files-from=- --output="$1" --language=C++ --from-code=UTF-8 \
    --keyword=_ --keyword=Tr --keyword=TrN:1,2 --keyword=N_ --keyword=P_:1,2 --add-comments=TRANSLATORS: --add-location=file \
    --package-name=Tonvera --msgid-bugs-address=tonvera@example.org --sort-by-file
