#!/usr/bin/env bash
# The folder search through the real search window against GNU find, on a
# private X session (Xvfb + openbox):
#   bash bench/engine/searchwindow.sh <build folder> [rounds]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
rounds=${2:-21}
exec "$here/../../tests/harness/isolate.sh" --desktop --panel none -- \
  "$build/bin/bench_engine_search_window" "$rounds"
