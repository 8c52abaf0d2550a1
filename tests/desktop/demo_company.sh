#!/usr/bin/env bash
# The demo company the desktop walks start from, made once per test run
# (the walks copy it, see QB_WALK_DEMO in desktop_lib.sh) instead of once
# per walk: making it is the slowest step of a walk under the sanitizers.
#
#   demo_company.sh <qbmain> <folder>
set -euo pipefail
qbmain="$1"
folder="$2"
rm -rf "$folder"
mkdir -p "$folder/user"
mkdir -m 700 -p "$folder/run"
QB_USER_ROOT="$folder/user" XDG_RUNTIME_DIR="$folder/run" QT_QPA_PLATFORM=offscreen \
  "$qbmain" --demo-setup >"$folder/setup.out" 2>&1 || { cat "$folder/setup.out" >&2; exit 1; }
grep -q '^demo administrator: user ADMIN password ' "$folder/setup.out" ||
  { cat "$folder/setup.out" >&2; echo "demo_company: no administrator password was printed" >&2; exit 1; }
# The engine's lock files belong to the process that made them.
rm -rf "$folder/user/tmp" "$folder/run"
# Written last: a walk takes the company only when this file is there.
mv "$folder/setup.out" "$folder/setup.txt"
echo "demo_company: made in $folder"
