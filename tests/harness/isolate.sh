#!/usr/bin/env bash
# Runs one test program in a sealed environment:
#   isolate.sh [--desktop] [--panel none|bottom|top|left|right]
#              [--monitors WxH,WxH...] [--panel-monitor N]
#              [--input-method fcitx5|ibus] -- program [args...]
#
# Every run gets fresh HOME and XDG folders (0700) under one temporary root,
# no session bus of the machine and no display of the machine. With
# --desktop it also brings up a private X session: Xvfb on a free display,
# openbox, and tint2 on the chosen edge. Each stage is waited for by the X
# property it sets, with a bounded wait (openbox also by a probe window it
# must manage), and everything is torn down (and waited for) when the program
# ends. --monitors (with --desktop) declares RandR monitors of those sizes
# side by side, top edges in line, on a screen just large enough
# (xrandr --setmonitor: the first one takes the server's output and is named
# M1, the others M2, M3 ... have none); --panel-monitor puts tint2 on the
# Nth of them (1 is the first). --input-method (with --desktop) adds a real input method with Mozc on
# a session bus of its own (input-method.sh). No input method of the
# machine's reaches any test.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
desktop=0
panel=none
input_method=
monitors=
panel_monitor=
while (($#)); do
  case "$1" in
    --desktop) desktop=1; shift ;;
    --panel) panel=$2; shift 2 ;;
    --input-method) input_method=$2; shift 2 ;;
    --monitors) monitors=$2; shift 2 ;;
    --panel-monitor) panel_monitor=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "isolate.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
(($#)) || { echo "isolate.sh: no program given" >&2; exit 2; }
[[ -z "$input_method" ]] || ((desktop)) || { echo "isolate.sh: --input-method needs --desktop" >&2; exit 2; }

root=$(mktemp -d "${TMPDIR:-/tmp}/tovix-test.XXXXXX")
mkdir -p "$root"/{home,config,data,cache,runtime,tmp}
chmod 700 "$root" "$root"/*
export HOME=$root/home XDG_CONFIG_HOME=$root/config XDG_DATA_HOME=$root/data
export XDG_CACHE_HOME=$root/cache XDG_RUNTIME_DIR=$root/runtime TMPDIR=$root/tmp
export TOVIX_TEST_ROOT=$root
# Sanitizer settings for the instrumented build (ignored by the normal one);
# the caller's own settings win.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:suppressions=$here/asan.supp}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_ASSUME_STDERR_HAS_CONSOLE=1
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY XAUTHORITY SESSION_MANAGER
unset XDG_CURRENT_DESKTOP XDG_SESSION_TYPE DESKTOP_SESSION
unset QT_IM_MODULE XMODIFIERS GTK_IM_MODULE CLUTTER_IM_MODULE SDL_IM_MODULE IBUS_ADDRESS

pids=()
cleanup() {
  local pid
  if declare -F stop_im_groups >/dev/null; then
    stop_im_groups
  fi
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# wait_for <seconds> <description> <command...>: polls until the command
# succeeds; fails the run with a message when the time is up.
wait_for() {
  local limit=$1 what=$2
  shift 2
  local deadline=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    if ((SECONDS >= deadline)); then
      echo "isolate.sh: timed out waiting for $what" >&2
      exit 3
    fi
    sleep 0.02
  done
}

root_property_set() { xprop -root "$1" 2>/dev/null | grep -qv 'not found'; }

work_area_reserved() {
  # _NET_WORKAREA(CARDINAL) = x, y, w, h, ...: something is reserved when the
  # first work area is smaller than the screen.
  local area screen
  area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
  screen=$(xdpyinfo 2>/dev/null | sed -n 's/ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
  [[ -n "$area" && -n "$screen" ]] || return 1
  read -r ax ay aw ah <<<"$area"
  read -r sw sh <<<"$screen"
  ((aw < sw || ah < sh))
}

client_list_empty() { ! xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '0x'; }

# openbox publishes its root properties before its start-up is over, and a
# window mapped in that gap is never managed (about one run in ten). A probe
# window shows when it really manages windows; one the gap swallowed is
# replaced by a new one.
wm_manages_windows() {
  local attempt i probe
  for ((attempt = 0; attempt < 3; attempt++)); do
    xmessage -name tovix-probe -timeout 10 probe >/dev/null 2>&1 &
    probe=$!
    for ((i = 0; i < 150; i++)); do
      client_list_empty || break
      sleep 0.02
    done
    kill "$probe" 2>/dev/null
    wait "$probe" 2>/dev/null
    if ((i < 150)); then
      return 0
    fi
  done
  return 1
}

# Starts openbox and waits until it really manages windows. An instance that
# never does (seen under heavy load) is replaced by a fresh one.
start_window_manager() {
  local try
  for ((try = 0; try < 3; try++)); do
    openbox --sm-disable >>"$root/openbox.log" 2>&1 &
    wm_pid=$!
    wait_for 10 "openbox (_NET_SUPPORTING_WM_CHECK)" root_property_set _NET_SUPPORTING_WM_CHECK
    wait_for 10 "openbox (_NET_WORKAREA)" root_property_set _NET_WORKAREA
    if wm_manages_windows; then
      pids+=("$wm_pid")
      return 0
    fi
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
    wait_for 10 "openbox to leave" bash -c '! xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
  done
  return 1
}

if ((desktop)); then
  fifo=$root/displayfd
  mkfifo "$fifo"
  exec 4<>"$fifo"
  # TOVIX_TEST_FBDIR: a folder where Xvfb keeps its screen as a file
  # (Xvfb_screen0, XWD format), for benchmarks that watch the screen
  # without asking the server.
  screen_size=${TOVIX_TEST_SCREEN:-1024x768x24}
  if [[ -n "$monitors" ]]; then
    total_width=0 max_height=0
    IFS=, read -ra monitor_sizes <<<"$monitors"
    for size in "${monitor_sizes[@]}"; do
      w=${size%x*} h=${size#*x}
      total_width=$((total_width + w))
      ((h > max_height)) && max_height=$h
    done
    screen_size=${total_width}x${max_height}x24
  fi
  # -noreset: the monitors a client declares last only while the server
  # does not reset, which it does when its last client leaves.
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "$screen_size" ${monitors:+-noreset} \
       ${TOVIX_TEST_FBDIR:+-fbdir "$TOVIX_TEST_FBDIR"} \
       3>"$fifo" 2>"$root/xvfb.log" &
  pids+=($!)
  display=
  if ! read -r -t 10 display <&4 || [[ -z "$display" ]]; then
    echo "isolate.sh: Xvfb did not start" >&2
    cat "$root/xvfb.log" >&2
    exit 3
  fi
  exec 4>&-
  export DISPLAY=:$display
  wait_for 10 "the X server" xdpyinfo

  if [[ -n "$monitors" ]]; then
    # 96 dots per inch for every monitor (the millimetres RandR wants).
    x=0 n=1
    for size in "${monitor_sizes[@]}"; do
      w=${size%x*} h=${size#*x}
      output=none
      ((n == 1)) && output=screen
      xrandr --setmonitor "M$n" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$x+0" "$output" \
        >>"$root/xrandr.log" 2>&1 || { echo "isolate.sh: xrandr --setmonitor failed" >&2; exit 3; }
      x=$((x + w)) n=$((n + 1))
    done
    wait_for 10 "the monitors" bash -c "xrandr --listmonitors | grep -q '^Monitors: ${#monitor_sizes[@]}\$'"
  fi

  start_window_manager || {
    echo "isolate.sh: openbox manages no window" >&2
    cat "$root/openbox.log" >&2
    exit 3
  }
  wait_for 10 "the probe window to go" client_list_empty

  if [[ "$panel" != none ]]; then
    config=$here/tint2/panel-$panel.tint2rc
    [[ -f "$config" ]] || { echo "isolate.sh: no panel config for $panel" >&2; exit 2; }
    if [[ -n "$panel_monitor" ]]; then
      { cat "$config"; echo "panel_monitor = $panel_monitor"; } >"$root/panel.tint2rc"
      config=$root/panel.tint2rc
    fi
    tint2 -c "$config" >"$root/tint2.log" 2>&1 &
    pids+=($!)
    wait_for 10 "tint2 on the $panel edge (_NET_WORKAREA)" work_area_reserved
  fi

  if [[ -n "$input_method" ]]; then
    # shellcheck source=input-method.sh
    source "$here/input-method.sh"
    start_input_method "$input_method"
  fi
fi

"$@"
status=$?
exit $status
