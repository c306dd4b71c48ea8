#!/usr/bin/env bash
# Own anonymous memory of tovixlanch after its start, after 100 openings of
# each dialog and after a search of 112 944 folders, on a private desktop
# (Xvfb + openbox, tint2 at the bottom), the program driven from inside
# (bench_idle_memory). With a before build, its bench_idle_memory runs after.
#   bash bench/idle/memory.sh <build folder> [openings] [before build]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?build folder}" && pwd)
openings=${2:-100}
before=${3:+$(cd "$3" && pwd)}
for b in "$build" ${before:+"$before"}; do
  echo "== $b"
  "$here/../../tests/harness/isolate.sh" --desktop --panel bottom -- \
    "$b/bin/bench_idle_memory" "$openings" 2>&1 | grep -v "^tovixlanch:" || true
done
