#!/usr/bin/env bash
# The file picker opened over 20 000 and 200 000 files, beside zenity's file
# chooser over folders of the same shape, on one private desktop (Xvfb +
# openbox, no panel):
#   bash bench/windows/pickeropen.sh <build folder> [rounds]
# tovixlanch's picker: from the call that loads it to the end of its file
# list's first paint, inside the program, as a user meets it behind a
# browse button (bench_windows_picker_open). zenity --file-selection: from
# its start to its window mapped, to its first pixel and to its first
# picture painted in full (the first that stays 100 ms), read from Xvfb's
# screen file (bench_mainwindow_coldstart): its own start is in its figure,
# as is its listing of the folder.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
rounds=${2:-7}
fbdir=$(mktemp -d "${TMPDIR:-/tmp}/tovix-screen.XXXXXX")
trap 'rm -rf "$fbdir"' EXIT
TOVIX_TEST_FBDIR=$fbdir "$here/../../tests/harness/isolate.sh" --desktop --panel none -- bash -c '
  set -e
  build=$1 rounds=$2 screen=$3
  "$build/bin/bench_windows_picker_open" "$rounds" 20000 200000
  folders=()
  for size in 20000 200000; do
    folder=$TMPDIR/zenity-$size
    mkdir -p "$folder"
    (cd "$folder" && seq 0 $((size - 1)) | shuf --random-source=<(yes) | sed "s/.*/Datei &.txt/" |
      tr "\n" "\0" | xargs -0 touch && mkdir -p "sub 0" "sub 1" "sub 2" "sub 3" "sub 4")
    folders+=(-- "zenity, $size files" zenity zenity --file-selection "--filename=$folder/")
  done
  "$build/bin/bench_mainwindow_coldstart" "$rounds" --fb "$screen" "${folders[@]}"
' pickeropen "$build" "$rounds" "$fbdir/Xvfb_screen0"
