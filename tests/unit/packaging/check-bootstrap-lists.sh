#!/usr/bin/env bash
# scripts/run.sh installs what building and running need and nothing that
# only the tests need: its list (run.sh --list-packages) and the test
# command's own (bootstrap.sh --list test) share no package, the test
# toolchain and the test desktop are on the test list only, and the test
# command installs both lists.
set -uo pipefail
root=$1
run=$(bash "$root/scripts/run.sh" --list-packages) || { echo "run.sh --list-packages failed"; exit 1; }
tests=$(bash "$root/scripts/bootstrap.sh" --list test) || { echo "bootstrap.sh --list test failed"; exit 1; }
echo "run.sh installs: $(echo $run)"
status=0
[[ -n "$run" && -n "$tests" ]] || { echo "a list is empty"; exit 1; }
for pkg in $run; do
  if grep -qx -- "$pkg" <<<"$tests"; then
    echo "on both lists: $pkg"
    status=1
  fi
done
# What only the tests use: the test toolchain, the test desktop, the FTP
# library, the package checks, the desktops' settings the key tests write.
for pkg in clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb openbox \
           tint2 xdotool wmctrl xterm python3-pyftpdlib lintian rofi suckless-tools xfconf \
           gnome-settings-daemon-common libkf5globalaccel-bin python3-dbus; do
  if grep -qx -- "$pkg" <<<"$run"; then
    echo "test-only package on run.sh's list: $pkg"
    status=1
  fi
  if ! grep -qx -- "$pkg" <<<"$tests"; then
    echo "not on the test list: $pkg"
    status=1
  fi
done
# Building needs the compiler, CMake and Qt at least.
for pkg in g++ cmake qt6-base-dev; do
  grep -qx -- "$pkg" <<<"$run" || { echo "run.sh does not install $pkg"; status=1; }
done
grep -q 'bootstrap.sh" run' "$root/scripts/run.sh" || { echo "run.sh does not install the run list"; status=1; }
grep -q 'bootstrap.sh" test' "$root/scripts/test.sh" || { echo "test.sh does not install the test list"; status=1; }
exit $status
