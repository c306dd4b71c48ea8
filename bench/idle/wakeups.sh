#!/usr/bin/env bash
# Idle wake-ups of tovixlanch beside rofi -show run, each on a private X
# session of its own (Xvfb, openbox, tint2 at the bottom), all at once:
#   bash bench/idle/wakeups.sh <build folder> [seconds] [settle seconds] [before build]
# A wake-up is one time a thread of the process was put on a processor
# (the third figure of /proc/PID/task/*/schedstat, summed over the
# threads), counted over <seconds> (default 120) once <settle seconds>
# (default 185) have passed since the window mapped: the icon pre-fetch walk
# takes the first three minutes. Beside the wake-ups: the pointer queries
# the process sent to the X server meanwhile (bench_idle_pointer_queries)
# and the processor time. The pointer moving is xdotool moving it through
# the middle of the screen 50 times a second. With a before build, its
# tovixlanch takes the same turns.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
seconds=${2:-120}
settle=${3:-185}
before=${4:+$(cd "$4" && pwd)}
isolate=$here/../../tests/harness/isolate.sh
buildtype=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
conditions() {
  echo "# $1: build ${buildtype:-unknown}, $(sed -n 's/^model name[^:]*: //p' /proc/cpuinfo | head -1)," \
    "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
}
conditions start

# One session: label, program (tovixlanch or rofi), [VIEWMODE]/[STARTDATA]
# lines, pointer (rest or move).
session() {
  "$isolate" --desktop --panel bottom -- bash -c '
    set -e
    label=$1 program=$2 settings=$3 pointer=$4 seconds=$5 settle=$6 queries=$7
    mkdir -p "$XDG_CONFIG_HOME/TovixLanch"
    printf "[Password]\nVersion=1.10\n%b" "$settings" >"$XDG_CONFIG_HOME/TovixLanch/TovixLanch.ini"
    xdotool mousemove 512 384
    case $program in
      rofi) rofi -show run & class=rofi ;;
      *) "$program" 2>/dev/null & class=TovixLanch ;;
    esac
    pid=$!
    until xdotool search --class "$class" >/dev/null 2>&1; do sleep 0.05; done
    sleep "$settle"
    mover=
    if [[ $pointer == move ]]; then
      ( x=412; while :; do x=$((x >= 612 ? 412 : x + 4)); xdotool mousemove "$x" $((284 + x % 200)); sleep 0.02; done ) &
      mover=$!
      sleep 1
    fi
    snap() { local r=0 c=0 t; for t in /proc/$pid/task/*; do
      read -r a b n <"$t/schedstat"; r=$((r + n)); c=$((c + a)); done; echo "$r $c"; }
    read -r r0 c0 < <(snap); t0=$(date +%s%N)
    q=$("$queries" "$pid" "$seconds")
    read -r r1 c1 < <(snap); t1=$(date +%s%N)
    if [[ -n $mover ]]; then kill "$mover"; fi
    awk -v l="$label" -v r=$((r1 - r0)) -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v q="$q" \
      -v load="$(cut -d" " -f1 /proc/loadavg)" \
      "BEGIN { split(q, w, \" \"); printf \"%-52s %7.2f wake-ups/s %7.2f pointer queries/s %7.3f %% of one core  (load %s)\n\", l, r / (t / 1e9), w[1] / (t / 1e9), 100 * c / t, load }"
    kill "$pid"; wait "$pid" 2>/dev/null || true
  ' session "$@"
}

corners='[VIEWMODE]\nMouseView=1\nMouseViewPos_0=1\nMouseViewPos_1=1\nMouseViewPos_2=1\nMouseViewPos_3=1\nCommandMouseView=1\nCommandMouseViewPos_0=1\nCommandMouseViewPos_1=1\nCommandMouseViewPos_2=1\nCommandMouseViewPos_3=1\n'
hidden='[STARTDATA]\nStartHide=1\n[HOTKEY]\nUSE_HOTKEY_VIEWMODE=1\nHOTKEY_VIEWMODE=72\n'
resources='[VIEWMODE]\nWatchFreeMemory=1\n'
queries=$build/bin/bench_idle_pointer_queries
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
n=0
run() { n=$((n + 1)); session "$@" "$seconds" "$settle" "$queries" >"$out/$n" 2>&1 & }
for which in new ${before:+before}; do
  program=$build/bin/tovixlanch
  if [[ $which == before ]]; then program=$before/bin/tovixlanch; fi
  run "$which: hidden, defaults" "$program" "$hidden" rest
  run "$which: shown, defaults" "$program" "" rest
  run "$which: hidden, corners on, pointer at rest" "$program" "$corners$hidden" rest
  run "$which: hidden, corners on, pointer moving" "$program" "$corners$hidden" move
  run "$which: shown, resource display on" "$program" "$resources" rest
done
run "rofi -show run, pointer at rest" rofi "" rest
run "rofi -show run, pointer moving" rofi "" move
wait
for ((i = 1; i <= n; i++)); do grep -v "^tovixlanch:" "$out/$i" || true; done
conditions end
