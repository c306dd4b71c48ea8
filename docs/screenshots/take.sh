#!/usr/bin/env bash
# Takes the README's screenshots of the main window on the private test
# desktop (Xvfb + openbox + tint2 at the bottom):
#   bash docs/screenshots/take.sh <build folder>
# The build folder must hold bin/tovixlanch and bin/mainwindow_grabwindow.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
exec "$here/../../tests/harness/isolate.sh" --desktop --panel bottom -- \
  bash "$here/take-inside.sh" "$build" "$here"
