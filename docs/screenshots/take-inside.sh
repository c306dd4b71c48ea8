#!/usr/bin/env bash
# Runs inside the private session set up by take.sh: starts the launcher on
# a seeded store, opens each window the way a user does (xdotool clicks and
# keys), waits for it by its title and saves its picture.
set -euo pipefail
build=$1
out=$2

# A home folder at a fixed path. The pickers and the help window show
# paths, and the harness's home lies in a temporary folder of a random
# name; a private mount namespace (with a user namespace where the caller
# is not root) lays an empty folder over /home for this session only. It is
# an overlay, not a tmpfs, so that the pickers' drive list shows /home as
# the hard-disk partition it is on most desktops, not as a RAM disk.
if [[ -z ${TOVIX_SHOTS_HOME:-} ]]; then
  export TOVIX_SHOTS_HOME=/home/user
  namespace=(unshare --mount)
  ((EUID == 0)) || namespace+=(--map-root-user)
  exec "${namespace[@]}" -- bash "$0" "$@"
fi
layers=$TOVIX_TEST_ROOT/home-layers
mkdir -p "$layers"
mount -t tmpfs -o mode=0700 tovix-shots "$layers"
mkdir "$layers"/{empty,upper,work}
mount -t overlay -o "lowerdir=$layers/empty,upperdir=$layers/upper,workdir=$layers/work" \
  overlay /home
export HOME=$TOVIX_SHOTS_HOME
mkdir -m 0700 "$HOME"
# A session bus of its own, so that the launcher takes requests and the
# pickers find the virtual file system (their network button).
if [[ -z ${DBUS_SESSION_BUS_ADDRESS:-} ]]; then
  exec dbus-run-session -- bash "$0" "$@"
fi

store=$XDG_CONFIG_HOME/TovixLanch/TovixLanch.ini
mkdir -p "$HOME/写真" "$HOME/ドキュメント" "$(dirname "$store")"
printf 'memo\n' >"$HOME/ドキュメント/メモ.txt"
printf '#!/bin/sh\nrsync -a "$HOME/ドキュメント/" /media/backup/\n' >"$HOME/backup.sh"
chmod 0755 "$HOME/backup.sh"
cat >"$HOME/terminal.desktop" <<'ENTRY'
[Desktop Entry]
Type=Application
Name=Terminal
Exec=xterm
Icon=utilities-terminal
ENTRY

seed() {  # seed <LanchMode> <StartMode> [<more settings>]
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
CMD_1=TERM
RUN_1=$HOME/terminal.desktop
NAME_2=メモ
CMD_2=MEMO
RUN_2=$HOME/ドキュメント/メモ.txt
NAME_3=写真フォルダ
CMD_3=PHOTO
RUN_3=$HOME/写真
NAME_4=シェル
CMD_4=SH
RUN_4=/bin/sh
NAME_5=消えたファイル
CMD_5=GONE
RUN_5=$HOME/gone.txt
${3:-}
INI
}

# wait_until <what> <command...>: polls until the command succeeds; gives
# up with a message after 20 s.
wait_until() {
  local what=$1 deadline=$((SECONDS + 20))
  shift
  until "$@" >/dev/null 2>&1; do
    if ((SECONDS >= deadline)); then
      echo "take.sh: timed out waiting for $what" >&2
      exit 1
    fi
    sleep 0.02
  done
}

# The program's shown windows with this exact title, one id a line.
windows_named() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}
# The shown window with this title that has the keyboard focus.
focused_window() {
  local focus w
  focus=$(xdotool getwindowfocus 2>/dev/null) || return 1
  for w in $(windows_named "$1"); do
    [[ $w == "$focus" ]] && { echo "$w"; return 0; }
  done
  return 1
}
is_focused() { focused_window "$1" >/dev/null; }
# The open menus (override-redirect windows of the program that are not
# tool tips), one "x y width height" a line.
open_menus() {
  local w info
  for w in $(xdotool search --onlyvisible --classname tovixlanch 2>/dev/null); do
    info=$(xwininfo -id "$w" 2>/dev/null) || continue
    grep -q 'Override Redirect State: yes' <<<"$info" || continue
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && continue
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
         /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}' <<<"$info"
  done
}
menus_open() { (($(open_menus | wc -l) == $1)); }
# The shown lists of the kind of tool tips (the completion list), one
# "x y width height" a line.
open_lists() {
  local w info
  for w in $(xdotool search --onlyvisible --classname tovixlanch 2>/dev/null); do
    info=$(xwininfo -id "$w" 2>/dev/null) || continue
    grep -q 'Override Redirect State: yes' <<<"$info" || continue
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || continue
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
         /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}' <<<"$info"
  done
}
list_open() { [[ -n $(open_lists) ]]; }

# Where the pointer rests while a picture is taken: on the bare desktop,
# away from every window and from the screen corners.
park_pointer() { xdotool mousemove 1000 700; }
# Places in the main window at the top-left corner of the screen (96 dpi):
# the tool buttons are 24 pixels wide from x = 16 (organiser 52, settings
# 76, command input 100, help 124, all at y = 12); the large style's
# launcher buttons are 24 pixels high, the first centred at 96, 60.
click_at() { xdotool mousemove "$1" "$2" click "${3:-1}"; }
keys() { xdotool key --delay 40 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }

# grab <file> <window id> [<x> <y> <width> <height>] [--changed-from <file>]:
# the window's picture once it has settled.
grab() {
  local file=$1
  shift
  "$build/bin/mainwindow_grabwindow" "$1" "$file" "${@:2}" ||
    { echo "take.sh: no settled picture for $file" >&2; exit 1; }
}
# shot <name> <window id> [...]: the same, with the pointer parked, into
# the screenshots folder.
shot() {
  local name=$1
  shift
  park_pointer
  grab "$out/$name.png" "$@"
  echo "take.sh: $name.png" >&2
}
# shot_of <name> <title>: the window with this title once it has the focus.
shot_of() {
  wait_until "$2" is_focused "$2"
  shot "$1" "$(focused_window "$2")" "${@:3}"
}
gone() { [[ -z $(windows_named "$1") ]]; }
# The folder picker carries the application's title, as the main window.
picker_focused() {
  local w
  w=$(focused_window トヴィクスランチ) && [[ $w != "$main" ]]
}
before=$TMPDIR/before.png

program=
main=
# start_program <LanchMode> <StartMode> <width> <height> [<more settings>]:
# the main window settled in the top-left corner.
start_program() {
  seed "$1" "$2" "${5:-}"
  park_pointer
  (cd "$HOME" && exec "$build/bin/tovixlanch") &
  program=$!
  wait_until "the main window" main_window_at "$3" "$4"
  main=$(windows_named トヴィクスランチ)
}
main_window_at() {
  local w
  w=$(windows_named トヴィクスランチ)
  [[ -n $w ]] && xwininfo -id "$w" | grep -q -- "-geometry $1x$2+0+0"
}
stop_program() {
  kill -TERM "$program"
  wait "$program"
}

# The main window: standby, then launcher in the large and compact style.
start_program 1 0 186 24
shot standby "$main"
stop_program

start_program 0 1 186 287
shot launcher-large "$main"

# The launcher menu of slot 1, with its 開く submenu open.
click_at 96 60 3
wait_until "the launcher menu" menus_open 1
keys Down Right
wait_until "the 開く submenu" menus_open 2
# The picture spans the main window and both menus.
read -r right bottom < <(open_menus | awk -v r=186 -v b=287 '
  {if ($1 + $3 > r) r = $1 + $3; if ($2 + $4 > b) b = $2 + $4} END {print r, b}')
grab "$out/launcher-menu.png" 0 0 0 "$right" "$bottom"
keys Escape Escape
wait_until "the menus to close" menus_open 0

# The command input window from its tool button, a command word typed.
click_at 100 12
wait_until コマンド入力モード is_focused コマンド入力モード
grab "$before" "$(focused_window コマンド入力モード)"
type_text memo
shot_of command-input コマンド入力モード --changed-from "$before"
click_at 100 12
wait_until "the command input window to close" gone コマンド入力モード

# The command help window from its tool button.
click_at 124 12
shot_of command-help コマンドヘルプ
keys alt+c
wait_until "the help window to close" gone コマンドヘルプ

# The registration dialog of slot 2 from its launcher menu (登録内容修正),
# then its file picker (参照) with a file chosen, cancelled.
click_at 96 84 3
wait_until "the launcher menu" menus_open 1
keys r
shot_of registration アプリケーションの登録
keys Tab Tab Tab space
wait_until 実行ファイルの参照 is_focused 実行ファイルの参照
grab "$before" "$(focused_window 実行ファイルの参照)"
keys Tab Tab Down Up
shot_of file-picker 実行ファイルの参照 --changed-from "$before"
keys Escape
wait_until "the file picker to close" gone 実行ファイルの参照
wait_until アプリケーションの登録 is_focused アプリケーションの登録
keys Escape
wait_until "the registration dialog to close" gone アプリケーションの登録

# The organiser from its tool button.
click_at 52 12
shot_of organiser アプリケーションの登録・整理
keys Escape
wait_until "the organiser to close" gone アプリケーションの登録・整理

stop_program
start_program 1 1 186 109
shot launcher-compact "$main"
stop_program

# The settings dialog from its tool button, with two hot keys on: the page
# it opens on, then the hot-key page.
start_program 0 1 186 287 "[HOTKEY]
USE_HOTKEY_VIEWMODE=1
HOTKEY_VIEWMODE=72
USE_HOTKEY_COMMANDVIEW=1
HOTKEY_COMMANDVIEW=67"
click_at 76 12
shot_of settings-start 環境設定
keys ctrl+Tab ctrl+Tab
shot_of settings-hotkeys 環境設定 --changed-from "$out/settings-start.png"
# The folder picker from the first 参照 of the file-search page, and its
# network button's dialog.
keys ctrl+Tab ctrl+Tab ctrl+Tab
settings=$(focused_window 環境設定)
grab "$before" "$settings" --changed-from "$out/settings-hotkeys.png"
read -r left top < <(xwininfo -id "$settings" |
  awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
# Where the page's first 参照 button stands in the dialog.
click_at $((left + 548)) $((top + 79))
wait_until "the folder picker" picker_focused
shot folder-picker "$(focused_window トヴィクスランチ)"
keys alt+n
shot_of network-connect ネットワークドライブの接続
keys Escape
wait_until ネットワークエラー is_focused ネットワークエラー
keys Return
wait_until "the folder picker" picker_focused
keys Escape
wait_until 環境設定 is_focused 環境設定
keys alt+c
wait_until "the settings dialog to close" gone 環境設定
stop_program

# The command input window's completion list: installed applications with
# Japanese names (in the user's own applications folder, with the theme's
# icons), found from romaji typed without the input method. PATH holds only
# what the shown applications run and the reader of kanji names, so that no
# other program of this machine joins the list.
apps=$XDG_DATA_HOME/applications
mkdir -p "$apps"
# Each runs a program of its own name (xterm underneath).
shots_bin=$HOME/.local/bin
mkdir -p "$shots_bin"
ln -sf "$(command -v xterm)" "$shots_bin/xterm"
ln -sf "$(command -v sh)" "$shots_bin/sh"
ln -sf "$(command -v mecab)" "$shots_bin/mecab"
entry() {  # entry <program> <Name> <Name[ja]> <Icon> [<Keywords[ja]>]
  ln -sf "$(command -v xterm)" "$shots_bin/$1"
  printf '[Desktop Entry]\nType=Application\nName=%s\nName[ja]=%s\nExec=%s\nIcon=%s\nKeywords[ja]=%s\n' \
    "$2" "$3" "$1" "$4" "${5:-}" >"$apps/org.example.$1.desktop"
}
entry text-editor "Text Editor" テキストエディター accessories-text-editor "メモ帳;"
entry terminal Terminal 端末 utilities-terminal "シェル;"
entry weather Weather 天気 weather-few-clouds-symbolic "天気予報;"
entry calculator Calculator 電卓 accessories-calculator
entry dictionary Dictionary 辞書 accessories-dictionary
seed 0 1
park_pointer
(cd "$HOME" && PATH=$shots_bin exec "$build/bin/tovixlanch") &
program=$!
wait_until "the main window" main_window_at 186 287
main=$(windows_named トヴィクスランチ)
click_at 100 12
wait_until コマンド入力モード is_focused コマンド入力モード
# The index is built just after the start: the second letter is typed again
# until the list shows.
type_text t
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  type_text e
  deadline=$((SECONDS + 2))
  until list_open || ((SECONDS >= deadline)); do sleep 0.05; done
  list_open && break
  keys BackSpace
done
wait_until "the completion list" list_open
# Rows found by the readings of kanji names join once MeCab has answered.
read -r _ _ _ first_height < <(open_lists | head -1)
deadline=$((SECONDS + 5))
until (($(open_lists | head -1 | awk '{print $4}') > first_height)) || ((SECONDS >= deadline)); do
  sleep 0.05
done
keys Down
input=$(focused_window コマンド入力モード)
read -r left top < <(xwininfo -id "$(xdotool search --onlyvisible --name '^コマンド入力モード$' | head -1)" |
  awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
frame=$(xwininfo -id "$input" -frame | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
  /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}')
read -r fx fy fw fh <<<"$frame"
read -r lx ly lw lh < <(open_lists | head -1)
right=$(( (fx + fw > lx + lw) ? fx + fw : lx + lw ))
park_pointer
grab "$out/command-completion.png" 0 "$fx" "$fy" $((right - fx)) $((ly + lh - fy))
echo "take.sh: command-completion.png" >&2
keys Escape
stop_program
