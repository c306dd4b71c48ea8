#!/usr/bin/env bash
# The corner watcher's costs, each on a private X session (Xvfb, openbox,
# tint2 at the bottom):
#   bash bench/cornerwatcher/run.sh <build folder> [seconds] [parks]
# - idle CPU of tovixlanch over <seconds> (default 120) with the corner
#   watcher (both windows, every corner) and the resource display on, and
#   with both off, the two sessions side by side; 200 programs are
#   registered, so the icon pre-fetch walk (the first three minutes) runs in
#   the first stretch measured and is over in the second;
# - one tick's cost with everything on (bench_cornerwatcher_tick);
# - pointer parked in a corner -> hidden window mapped (bench_cornerwatcher_park).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
seconds=${2:-120}
parks=${3:-20}
isolate=$here/../../tests/harness/isolate.sh

# The settings file: the given [VIEWMODE] lines and 200 programs of /usr/bin.
seed() {
  local viewmode=$1 n=0 section program
  mkdir -p "$XDG_CONFIG_HOME/TovixLanch"
  {
    printf '[Password]\nVersion=1.10\n[VIEWMODE]\n%b' "$viewmode"
    mapfile -t programs < <(find /usr/bin -maxdepth 1 -type f -perm -u+x | sort | head -200)
    for program in "${programs[@]}"; do
      n=$((n + 1))
      section=$(((n + 49) / 50))
      if (((n - 1) % 50 == 0)); then printf '[USERCOMMAND_%d]\n' "$section"; fi
      printf 'NAME_%d=%s\nCMD_%d=\nRUN_%d=%s\n' "$n" "${program##*/}" "$n" "$n" "$program"
    done
  } >"$XDG_CONFIG_HOME/TovixLanch/TovixLanch.ini"
}
export -f seed

idle() {
  "$isolate" --desktop --panel bottom -- bash -c '
    set -e
    label=$1 viewmode=$2 seconds=$3 build=$4
    seed "$viewmode"
    "$build/bin/tovixlanch" &
    pid=$!
    until xdotool search --onlyvisible --class TovixLanch >/dev/null 2>&1; do sleep 0.05; done
    oncpu() { cut -d" " -f1 "/proc/$pid/schedstat"; }
    stretch() {
      local a b t0 t1
      a=$(oncpu); t0=$(date +%s%N)
      sleep "$seconds"
      b=$(oncpu); t1=$(date +%s%N)
      awk -v l="$label" -v w="$1" -v c=$((b - a)) -v t=$((t1 - t0)) \
        "BEGIN { printf \"%-40s %-24s %8.1f ms CPU over %6.1f s = %.3f %% of one core\n\", l, w, c / 1e6, t / 1e9, 100 * c / t }"
    }
    sleep 5
    stretch "(icon walk running)"
    # The walk ends 180 s after the timer started.
    sleep $((185 - seconds - 5 > 0 ? 185 - seconds - 5 : 0))
    stretch "(icon walk over)"
    kill "$pid"; wait "$pid" || true
  ' idle "$@"
}

all_on='MouseView=1\nMouseViewPos_0=1\nMouseViewPos_1=1\nMouseViewPos_2=1\nMouseViewPos_3=1\nCommandMouseView=1\nCommandMouseViewPos_0=1\nCommandMouseViewPos_1=1\nCommandMouseViewPos_2=1\nCommandMouseViewPos_3=1\nWatchFreeMemory=1\n'
all_off='MouseView=0\nCommandMouseView=0\nWatchFreeMemory=0\n'
echo "== idle CPU, watcher and resource display on / off =="
idle "watcher + resource display on" "$all_on" "$seconds" "$build" &
on=$!
idle "watcher + resource display off" "$all_off" "$seconds" "$build" &
off=$!
wait "$on" "$off"

echo "== one tick =="
"$isolate" --desktop --panel bottom -- "$build/bin/bench_cornerwatcher_tick" 3000

echo "== pointer parked -> window mapped =="
"$isolate" --desktop --panel bottom -- bash -c '
  set -e
  build=$1 parks=$2
  mkdir -p "$XDG_CONFIG_HOME/TovixLanch"
  printf "[Password]\nVersion=1.10\n[STARTDATA]\nStartHide=1\nStartMode=0\n[VIEWMODE]\nMouseView=1\nMouseViewPos_0=1\n[HOTKEY]\nUSE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=72\n" \
    >"$XDG_CONFIG_HOME/TovixLanch/TovixLanch.ini"
  "$build/bin/tovixlanch" &
  pid=$!
  "$build/bin/bench_cornerwatcher_park" "$parks"
  kill "$pid"; wait "$pid" || true
' park "$build" "$parks"
