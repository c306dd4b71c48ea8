#!/usr/bin/env bash
# A key typed 1 ms after the command-input hot key lands in the line, and the
# window active before the hot key is active again after the close, on a
# private X session (Xvfb, openbox, tint2 at the bottom):
#   bash bench/hotkeys/keyafter.sh <build folder> [rounds]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
rounds=${2:-200}
exec "$here/../../tests/harness/isolate.sh" --desktop --panel bottom -- bash -c '
  set -e
  build=$1 rounds=$2
  mkdir -p "$XDG_CONFIG_HOME/TovixLanch"
  # CTRL+ALT+C opens and closes the command input window.
  printf "[Password]\nVersion=1.10\n[HOTKEY]\nUSE_HOTKEY_COMMANDVIEW=1\nHOTKEY_COMMANDVIEW=67\n" \
    >"$XDG_CONFIG_HOME/TovixLanch/TovixLanch.ini"
  "$build/bin/bench_hotkeys_key_after" "$rounds" -- "$build/bin/tovixlanch"
' keyafter "$build" "$rounds"
