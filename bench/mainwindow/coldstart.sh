#!/usr/bin/env bash
# Cold start of tovixlanch (an empty store, and a full one in the large and
# the compact style, with no icon store; and the full ones again with their
# icon pictures stored by an untimed start first, "+icons") beside rofi -show run and dmenu_run, taking turns on
# one private X session (Xvfb + openbox, no panel): start to mapped, to the
# first pixel and to the first picture painted in full, read from Xvfb's
# screen file, and the idle memory; ratios against rofi. With a second
# build folder, that build's tovixlanch takes its turns as well ("before").
#   bash bench/mainwindow/coldstart.sh <build folder> [runs] [before build folder]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
runs=${2:-21}
before=${3:+$(cd "$3" && pwd)}
fbdir=$(mktemp -d "${TMPDIR:-/tmp}/tovix-screen.XXXXXX")
trap 'rm -rf "$fbdir"' EXIT
TOVIX_TEST_FBDIR=$fbdir "$here/../../tests/harness/isolate.sh" --desktop --panel none -- bash -c '
  set -e
  tool=$1 build=$2 runs=$3 screen=$4 before=$5 stores=$6
  source "$stores"
  seed_stores
  program=$build/bin/tovixlanch
  cold=$(cold_cache)
  groups=(-- rofi rofi rofi -show run
          -- dmenu dmenu dmenu_run)
  for kind in empty large compact; do
    groups+=(-- "tovixlanch $kind" tovixlanch
             env XDG_CONFIG_HOME="$HOME/$kind" XDG_CACHE_HOME="$cold" "$program")
    if [[ -n $before ]]; then
      groups+=(-- "before $kind" tovixlanch
               env XDG_CONFIG_HOME="$HOME/$kind" XDG_CACHE_HOME="$cold" "$before/bin/tovixlanch")
    fi
  done
  for kind in large compact; do
    groups+=(-- "tovixlanch $kind+icons" tovixlanch
             env XDG_CONFIG_HOME="$HOME/$kind" XDG_CACHE_HOME="$(stored_cache "$program" "$kind")"
             "$program")
  done
  "$tool" "$runs" --fb "$screen" "${groups[@]}"
' coldstart "$build/bin/bench_mainwindow_coldstart" "$build" "$runs" "$fbdir/Xvfb_screen0" \
  "$before" "$here/stores.sh"
