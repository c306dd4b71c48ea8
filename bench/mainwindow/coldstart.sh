#!/usr/bin/env bash
# Cold start of tovixlanch (an empty store, and a full one in the large and
# the compact style) beside rofi -show run and dmenu_run, taking turns on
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
  tool=$1 build=$2 runs=$3 screen=$4 before=$5
  # A store as the first start leaves it, and a full one: 200 slots whose
  # targets are programs by path and by name, a launcher, a document, a
  # folder and a file that is gone, ten kinds on every page.
  store() {
    local folder=$HOME/$1/TovixLanch style=$2
    mkdir -p "$folder"
    {
      printf "[Password]\nVersion=1.10\n"
      if [[ -n $style ]]; then
        printf "[VIEWMODE]\nLanchMode=%s\n" "$style"
        local targets=(/usr/bin/xterm xdotool /usr/bin/openbox "$HOME/terminal.desktop"
                       /etc/hostname /usr/bin /missing/tool /usr/bin/tint2 wmctrl /usr/bin/xprop)
        for section in 1 2 3 4; do
          printf "[USERCOMMAND_%d]\n" "$section"
          for ((n = section * 50 - 49; n <= section * 50; n++)); do
            printf "NAME_%d=アプリケーション %d\nCMD_%d=APP%d\nRUN_%d=%s\n" \
              "$n" "$n" "$n" "$n" "$n" "${targets[(n - 1) % 10]}"
          done
        done
      fi
    } >"$folder/TovixLanch.ini"
  }
  printf "[Desktop Entry]\nType=Application\nName=Terminal\nExec=xterm\nIcon=utilities-terminal\n" \
    >"$HOME/terminal.desktop"
  store empty ""
  store large 0
  store compact 1
  program=$build/bin/tovixlanch
  groups=(-- rofi rofi rofi -show run
          -- dmenu dmenu dmenu_run)
  for kind in empty large compact; do
    groups+=(-- "tovixlanch $kind" tovixlanch env XDG_CONFIG_HOME="$HOME/$kind" "$program")
    if [[ -n $before ]]; then
      groups+=(-- "before $kind" tovixlanch env XDG_CONFIG_HOME="$HOME/$kind" "$before/bin/tovixlanch")
    fi
  done
  "$tool" "$runs" --fb "$screen" "${groups[@]}"
' coldstart "$build/bin/bench_mainwindow_coldstart" "$build" "$runs" "$fbdir/Xvfb_screen0" \
  "$before"
