# Sourced by isolate.sh for --input-method fcitx5|ibus, after the private
# desktop is up: a real input method with Mozc on its own session bus.
#
# Mozc refuses to run as root, and IBus takes clients of its own user only,
# so when the test runs as root the bus, the input method and the program
# under test run as the unprivileged user nobody (65534) — present on every
# Debian system, so no account is made for the tests — in folders of their
# own under the test's root that belong to that user. Run by anyone else,
# everything stays that user's. The bus lets both the test and that user
# connect; nothing else can reach its socket (a folder of mode 0700).
#
# Exported for the test (tests/desktop/support/InputMethodSession.h reads
# them): TOVIX_TEST_IM (fcitx5 or ibus), TOVIX_TEST_IM_MODULE (the Qt
# module the program is to load; the caller's own setting wins, so a test
# run can name a missing one), TOVIX_TEST_IM_UID and TOVIX_TEST_IM_GID,
# TOVIX_TEST_IM_ROOT (home, config, data, cache and runtime folders),
# TOVIX_TEST_IM_BUS (the bus's address: the test hands it to the programs it
# runs; its own toolkit stays off every bus) and, for IBus, IBUS_ADDRESS and
# TOVIX_TEST_IBUS_IDLE_CONTEXT (the context IBus answers for while no
# client has the focus).

im_user_folders() {
  im_root=$root/im
  mkdir -p "$im_root"/{home,config,data,cache,runtime}
  if ((im_uid != $(id -u))); then
    # The user passes through the test's root to its own folder only.
    chmod 711 "$root"
    chown -R "$im_uid:$im_gid" "$im_root"
  fi
  chmod 700 "$im_root" "$im_root"/*
}

# im_user_command: fills im_command with what runs a command as the input
# method's user, in its folders and on its bus.
im_user_command() {
  im_command=(env -u QT_IM_MODULE -u XMODIFIERS -u GTK_IM_MODULE
    HOME="$im_root/home" XDG_CONFIG_HOME="$im_root/config" XDG_DATA_HOME="$im_root/data"
    XDG_CACHE_HOME="$im_root/cache" XDG_RUNTIME_DIR="$im_root/runtime" TMPDIR="$im_root/runtime"
    DBUS_SESSION_BUS_ADDRESS="${TOVIX_TEST_IM_BUS:-disabled:}")
  [[ -z "${IBUS_ADDRESS:-}" ]] || im_command+=(IBUS_ADDRESS="$IBUS_ADDRESS")
  if ((im_uid != $(id -u))); then
    im_command+=(setpriv --reuid="$im_uid" --regid="$im_gid" --clear-groups --)
  fi
}

# as_im_user <command...>: the command as the input method's user.
as_im_user() {
  im_user_command
  "${im_command[@]}" "$@"
}

# Kills a process group started by start_im_group (teardown, in order).
im_groups=()
stop_im_groups() {
  local group
  for group in "${im_groups[@]}"; do
    kill -TERM -- "-$group" 2>/dev/null
  done
  for group in "${im_groups[@]}"; do
    wait "$group" 2>/dev/null
    kill -KILL -- "-$group" 2>/dev/null
  done
}

# start_im_group <log> <command...>: the command as the input method's
# user, in the background, as the leader of a process group of its own (so
# that teardown also ends what it starts: Mozc's server outlives the input
# method). Started straight from this shell: its process is the group's
# leader, and a daemon that watches its parent (ibus-daemon) sees this one.
start_im_group() {
  local log=$1
  shift
  im_user_command
  "${im_command[@]}" setsid "$@" >>"$log" 2>&1 &
  im_groups+=($!)
}

im_bus_answers() {
  dbus-send --bus="$TOVIX_TEST_IM_BUS" --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.GetId
}

im_name_owned() {
  dbus-send --bus="$TOVIX_TEST_IM_BUS" --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q 'boolean true'
}

start_im_bus() {
  local user_name
  user_name=$(id -nu "$im_uid")
  cat >"$im_root/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$im_root/runtime/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="$user_name"/>
    <allow user="$(id -nu)"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  chmod 644 "$im_root/bus.conf"
  start_im_group "$root/im-bus.log" dbus-daemon --config-file="$im_root/bus.conf" --nofork
  export TOVIX_TEST_IM_BUS=unix:path=$im_root/runtime/bus
  wait_for 10 "the input method's session bus" im_bus_answers
}

# fcitx5: Mozc in the one group beside the plain keyboard; Ctrl+Space
# switches between them, for every window at once (one state shared by all
# input contexts, as many users set it: a window that switches to direct
# input then switches everything, and giving the state back shows). Only
# the add-ons the tests use are loaded.
start_fcitx5() {
  mkdir -p "$im_root/config/fcitx5"
  cat >"$im_root/config/fcitx5/config" <<'CONFIG'
[Behavior]
ShareInputState=All
CONFIG
  cat >"$im_root/config/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE
  [[ $im_uid == "$(id -u)" ]] || chown -R "$im_uid:$im_gid" "$im_root/config/fcitx5"
  start_im_group "$root/fcitx5.log" fcitx5 --disable=all \
    --enable=dbus,dbusfrontend,xcb,keyboard,classicui,mozc
  wait_for 15 "fcitx5 (org.fcitx.Fcitx5 on its bus)" im_name_owned org.fcitx.Fcitx5
  export TOVIX_TEST_IM_MODULE=${TOVIX_TEST_IM_MODULE:-fcitx}
}

ibus_takes_plain_keyboard() {
  as_im_user ibus engine xkb:us::eng >/dev/null 2>&1
  as_im_user ibus engine 2>/dev/null | grep -qx xkb:us::eng
}
ibus_answers() {
  as_im_user gdbus call --address "$IBUS_ADDRESS" --dest org.freedesktop.IBus \
    --object-path /org/freedesktop/IBus --method org.freedesktop.DBus.Peer.Ping
}
ibus_takes_mozc() {
  as_im_user ibus engine mozc-jp >/dev/null 2>&1
  as_im_user ibus engine 2>/dev/null | grep -qx mozc-jp
}

# IBus: its daemon on a socket of its own, no panel, no settings service.
# Mozc starts in Hiragana wherever it is chosen (ibus-mozc's own setting);
# it is taken once, so that its engine runs, then the plain keyboard is
# the engine until a test switches to Mozc (as a user does, with the
# engine switch).
start_ibus() {
  mkdir -p "$im_root/config/mozc"
  cat >"$im_root/config/mozc/ibus_config.textproto" <<'CONFIG'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
CONFIG
  [[ $im_uid == "$(id -u)" ]] || chown -R "$im_uid:$im_gid" "$im_root/config/mozc"
  export IBUS_ADDRESS=unix:path=$im_root/runtime/ibus
  start_im_group "$root/ibus.log" ibus-daemon --panel=disable --emoji-extension=disable \
    --config=disable --cache=refresh --address="$IBUS_ADDRESS"
  wait_for 15 "ibus-daemon" ibus_answers
  wait_for 15 "IBus to take Mozc" ibus_takes_mozc
  wait_for 15 "IBus to take the plain keyboard" ibus_takes_plain_keyboard
  # With no client focused IBus answers for a context of its own; a test
  # waits for another one, its program's.
  TOVIX_TEST_IBUS_IDLE_CONTEXT=$(as_im_user gdbus call --address "$IBUS_ADDRESS" \
    --dest org.freedesktop.IBus --object-path /org/freedesktop/IBus \
    --method org.freedesktop.IBus.CurrentInputContext | sed -n "s/.*'\(.*\)'.*/\1/p")
  export TOVIX_TEST_IBUS_IDLE_CONTEXT
  export TOVIX_TEST_IM_MODULE=${TOVIX_TEST_IM_MODULE:-ibus}
}

start_input_method() {
  local kind=$1
  if (($(id -u) == 0)); then
    im_uid=65534 im_gid=65534
  else
    im_uid=$(id -u) im_gid=$(id -g)
  fi
  im_user_folders
  start_im_bus
  case "$kind" in
    fcitx5) start_fcitx5 ;;
    ibus) start_ibus ;;
    *) echo "isolate.sh: unknown input method $kind" >&2; exit 2 ;;
  esac
  export TOVIX_TEST_IM=$kind TOVIX_TEST_IM_UID=$im_uid TOVIX_TEST_IM_GID=$im_gid
  export TOVIX_TEST_IM_ROOT=$im_root
}
