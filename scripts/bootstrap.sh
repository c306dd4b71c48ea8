#!/usr/bin/env bash
# Installs the Debian 12 packages tovixLanch needs. Installs only what is
# missing; safe to run again.
#   bootstrap.sh run          what building and running the launcher need
#   bootstrap.sh [test]       that and what the test command needs besides
#   bootstrap.sh --list run|test   prints one list (test: the test-only part)
set -euo pipefail

# Building and running.
RUN_PACKAGES=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # forms runtime (Qt's X11 platform comes with libqt6gui6), GIO, X11
  # integration; the main window's tool-button pictures are SVG, drawn with
  # QSvgRenderer
  qt6-base-dev qt6-base-dev-tools libglib2.0-dev qt6-svg-dev
  libxcb1-dev libx11-xcb-dev libxcb-keysyms1-dev libxcb-res0-dev libxcb-randr0-dev
  # the pointer's motion through the X server's RECORD extension (the corner
  # watcher sleeps while the pointer rests)
  libxcb-record0-dev
  # the Japanese user interface needs a CJK font
  fonts-noto-cjk
)

# The test command's besides.
TEST_PACKAGES=(
  # Qt's other platform plugins
  qt6-qpa-plugins
  # tests and benchmarks; clang and its runtime for the libFuzzer target (fuzz/)
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  # the layout check of the sources (.clang-format)
  clang-format
  # the private test desktop and its session bus, with a real icon theme
  # (the launcher shows its icons for registered files where the desktop
  # has one)
  xvfb openbox tint2 xdotool wmctrl xterm x11-utils dbus
  # a second window manager that frames windows otherwise and answers no
  # request for the frame it will give (the placement and focus tests run
  # under it too)
  fluxbox
  # the test desktop's monitors (xrandr --setmonitor) and keyboard maps
  # (setxkbmap)
  x11-xserver-utils x11-xkb-utils
  adwaita-icon-theme
  # dbus-launch, as on most X11 desktops: so the tests prove that no
  # dbus-launch is started where it is installed
  dbus-x11
  # the desktop files checked by the desktop's own validators, the manual
  # page by groff, the autostart entry started by GIO's launcher (gio),
  # GSettings read back by gsettings
  desktop-file-utils appstream groff-base libglib2.0-bin
  # the Debian package: cpack computes its dependencies with dpkg-shlibdeps,
  # which reads the binaries that file(1) finds; lintian checks it
  dpkg-dev file lintian
  # launchers the start-up benchmark compares against (rofi -show run, dmenu_run);
  # the file chooser the picker benchmark compares against (zenity --file-selection)
  rofi suckless-tools zenity
  # remote folders for the pickers' network button (GVfs, its daemons and
  # its FUSE folder); the FTP server the mount test runs on the loopback
  # address
  gvfs-backends gvfs-fuse python3-pyftpdlib
  # the desktops' own shortcut settings the key bindings are written to:
  # GNOME's and Cinnamon's schemas, Xfce's settings service and its tool,
  # KDE's global-shortcut service; the GlobalShortcuts portal's stand-in
  gnome-settings-daemon-common cinnamon-desktop-data xfconf libxfconf-0-3
  libkf5globalaccel-bin python3-dbus python3-gi
  # tests: Japanese input with real input methods (tests/desktop/input):
  # fcitx5 + Mozc through fcitx5's Qt 6 module, IBus + Mozc through Qt's
  # own module; Mozc's server comes with both
  fcitx5 fcitx5-mozc fcitx5-frontend-qt6 ibus ibus-mozc
  # readings of kanji names (端末 -> タンマツ) for finding applications by
  # typed romaji or kana: MeCab and its dictionary, an optional part of the
  # program that the tests use (docs/engine.md, "Readings")
  mecab mecab-ipadic-utf8
  # assistive technology as a screen reader reaches the program: at-spi2's
  # bus launcher and registry, and pyatspi asking them
  at-spi2-core python3-pyatspi
)

what=${1:-test}
if [[ "$what" == --list ]]; then
  case "${2:-}" in
    run) printf '%s\n' "${RUN_PACKAGES[@]}" ;;
    test) printf '%s\n' "${TEST_PACKAGES[@]}" ;;
    *) echo "bootstrap.sh: --list run|test" >&2; exit 2 ;;
  esac
  exit 0
fi
case "$what" in
  run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
  test) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "bootstrap.sh: run, test or --list run|test" >&2; exit 2 ;;
esac

missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "tovixLanch needs these Debian packages:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  echo "Run that command, then this one again." >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
