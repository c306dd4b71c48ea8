#!/usr/bin/env bash
# Takes the README's screenshots of every window a user meets, on the
# private test desktop (Xvfb + openbox + tint2 at the bottom), from a
# seeded store in a fresh home folder:
#   bash docs/screenshots/take.sh <build folder>
# The build folder must hold bin/tovixlanch and bin/mainwindow_grabwindow.
# It needs unshare (util-linux; a user namespace where not run as root) and
# dbus-run-session, and writes the PNG files beside this script.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
exec "$here/../../tests/harness/isolate.sh" --desktop --panel bottom -- \
  bash "$here/take-inside.sh" "$build" "$here"
