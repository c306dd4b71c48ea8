#!/usr/bin/env bash
# Instructions tovixlanch runs from its start to the end of its first paint
# (valgrind's callgrind, counted up to the first return of Qt's
# QWidgetRepaintManager::paintAndFlush), with an empty store and a full one
# in both styles, on a private X session (Xvfb + openbox). Unlike times,
# the counts hardly move with the machine's load, so a change of a few per
# cent shows. The full stores are counted cold (no icon store, every icon
# looked up and drawn) and warm ("+icons": the icon pictures stored by an
# untimed start first); they leave out what the kernel, the X server and the window
# manager do. With a second build folder its program is counted as well
# ("before"). The profiles stay in the output folder for callgrind_annotate.
#   bash bench/mainwindow/startinstructions.sh <build folder> [before build folder] [output folder]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
before=${2:+$(cd "$2" && pwd)}
out=${3:-$build/startinstructions}
mkdir -p "$out"
out=$(cd "$out" && pwd)
"$here/../../tests/harness/isolate.sh" --desktop --panel none -- bash -c '
  set -e
  build=$1 before=$2 out=$3 stores=$4
  source "$stores"
  seed_stores
  count() {  # count <label> <program> <store kind> <cache folder> <kind shown>
    local profile=$out/$1-$5.callgrind
    rm -f "$profile" "$profile".*
    XDG_CONFIG_HOME=$HOME/$3 XDG_CACHE_HOME=$4 valgrind -q --tool=callgrind --dump-instr=no \
      --dump-after="QWidgetRepaintManager::paintAndFlush()" --callgrind-out-file="$profile" \
      "$2" &
    local pid=$! i
    # The first dump is written once the first paint has returned; its
    # last line gives the totals.
    for ((i = 0; i < 600; i++)); do
      grep -qs "^totals:" "$profile".1 && break
      sleep 0.1
    done
    kill -TERM "$pid"
    wait "$pid" || true
    printf "%-12s %-14s %14s\n" "$1" "$5" \
      "$(sed -n "s/^summary: //p" "$profile".1)"
  }
  printf "%-12s %-14s %14s\n" program store instructions
  cold=$(cold_cache)
  for kind in empty large compact; do
    count tovixlanch "$build/bin/tovixlanch" "$kind" "$cold" "$kind"
    if [[ -n $before ]]; then
      count before "$before/bin/tovixlanch" "$kind" "$cold" "$kind"
    fi
  done
  for kind in large compact; do
    count tovixlanch "$build/bin/tovixlanch" "$kind" \
      "$(stored_cache "$build/bin/tovixlanch" "$kind")" "$kind+icons"
  done
' startinstructions "$build" "$before" "$out" "$here/stores.sh"
