#!/usr/bin/env bash
# Cold start to the first window mapped, and the idle resident memory, of
# tovixlanch beside rofi -show run and dmenu_run, on one private X session
# (Xvfb + openbox, no panel):
#   bash bench/mainwindow/coldstart.sh <build folder> [runs]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
runs=${2:-15}
exec "$here/../../tests/harness/isolate.sh" --desktop --panel none -- bash -c '
  set -e
  tool=$1 build=$2 runs=$3
  mkdir -p "$XDG_CONFIG_HOME/TovixLanch"
  printf "[Password]\nVersion=1.10\n" >"$XDG_CONFIG_HOME/TovixLanch/TovixLanch.ini"
  "$tool" "$runs" tovixlanch -- "$build/bin/tovixlanch"
  command -v rofi >/dev/null && "$tool" "$runs" rofi -- rofi -show run
  command -v dmenu_run >/dev/null && "$tool" "$runs" dmenu -- dmenu_run
' coldstart "$build/bin/bench_mainwindow_coldstart" "$build" "$runs"
