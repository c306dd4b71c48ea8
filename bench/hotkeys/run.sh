#!/usr/bin/env bash
# Hot key to window latency of tovixlanch on a private X session (Xvfb,
# openbox, tint2 at the bottom):
#   bash bench/hotkeys/run.sh <build folder> [presses]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
presses=${2:-40}
exec "$here/../../tests/harness/isolate.sh" --desktop --panel bottom -- bash -c '
  set -e
  build=$1 presses=$2
  mkdir -p "$XDG_CONFIG_HOME/TovixLanch"
  # CTRL+ALT+H shows and hides, CTRL+ALT+C opens and closes the command
  # input window.
  printf "[Password]\nVersion=1.10\n[HOTKEY]\nUSE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=72\nUSE_HOTKEY_COMMANDVIEW=1\nHOTKEY_COMMANDVIEW=67\n" \
    >"$XDG_CONFIG_HOME/TovixLanch/TovixLanch.ini"
  "$build/bin/bench_hotkeys_latency" "$presses" -- "$build/bin/tovixlanch"
' hotkeys "$build" "$presses"
