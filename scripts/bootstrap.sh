#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing
# tovixLanch needs. Installs only what is missing; safe to run again.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build pkg-config
  # forms runtime, GIO, X11 integration
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libglib2.0-dev
  # the main window's tool-button pictures are SVG, drawn with QSvgRenderer
  qt6-svg-dev
  libxcb1-dev libx11-xcb-dev libxcb-keysyms1-dev libxcb-res0-dev
  # tests and benchmarks; clang and its runtime for the libFuzzer target (fuzz/)
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  # the private test desktop, with a real icon theme (the launcher shows its
  # icons for registered files where the desktop has one)
  xvfb openbox tint2 xdotool wmctrl xterm x11-utils dbus
  fonts-noto-cjk adwaita-icon-theme
  # the desktop files checked by the desktop's own validators, the manual
  # page by groff, the autostart entry started by GIO's launcher (gio)
  desktop-file-utils appstream groff-base libglib2.0-bin
  # the Debian package: cpack computes its dependencies with dpkg-shlibdeps,
  # which reads the binaries that file(1) finds
  dpkg-dev file
  # launchers the start-up benchmark compares against (rofi -show run, dmenu_run)
  rofi suckless-tools
  # remote folders for the pickers' network button (GVfs, its daemons and
  # its FUSE folder); the FTP server the mount test runs on the loopback
  # address
  gvfs-backends gvfs-fuse python3-pyftpdlib
  # readings of kanji names (端末 -> タンマツ) for finding applications by
  # typed romaji or kana: MeCab and its dictionary, an optional part of the
  # program that the tests use (docs/engine.md, "Readings")
  mecab mecab-ipadic-utf8
)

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
