#!/usr/bin/env bash
# Runs inside the private session set up by take.sh.
set -euo pipefail
build=$1
out=$2
store=$XDG_CONFIG_HOME/TovixLanch/TovixLanch.ini
samples=$TOVIX_TEST_ROOT/samples
mkdir -p "$samples/写真" "$(dirname "$store")"
printf 'memo\n' >"$samples/メモ.txt"
cat >"$samples/terminal.desktop" <<'ENTRY'
[Desktop Entry]
Type=Application
Name=Terminal
Exec=xterm
Icon=utilities-terminal
ENTRY

seed() {  # seed <LanchMode> <StartMode>
  cat >"$store" <<INI
[Password]
Version=1.10
[STARTDATA]
StartPos=0
StartMode=$2
[VIEWMODE]
LanchMode=$1
[PAGELABEL]
Page_1=よく使う
[USERCOMMAND_1]
NAME_1=端末
RUN_1=$samples/terminal.desktop
NAME_2=メモ
RUN_2=$samples/メモ.txt
NAME_3=写真フォルダ
RUN_3=$samples/写真
NAME_4=シェル
RUN_4=/bin/sh
NAME_5=消えたファイル
RUN_5=$samples/gone.txt
INI
}

shot() {  # shot <name> <LanchMode> <StartMode>
  seed "$2" "$3"
  "$build/bin/tovixlanch" &
  local pid=$! window=
  for _ in $(seq 1 250); do
    window=$(xdotool search --classname tovixlanch 2>/dev/null | head -1) && [[ -n "$window" ]] && break
    sleep 0.02
  done
  # Let the first paint land before grabbing.
  xdotool search --sync --onlyvisible --classname tovixlanch >/dev/null
  sleep 0.5
  xdotool mousemove 600 600
  "$build/bin/mainwindow_grabwindow" "$window" "$out/$1.png"
  kill -TERM "$pid"
  wait "$pid"
}

shot standby 1 0
shot launcher-large 0 1
shot launcher-compact 1 1
