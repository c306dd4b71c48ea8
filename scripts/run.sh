#!/usr/bin/env bash
# Installs what is missing, builds tovixLanch (Release) and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/bootstrap.sh"
build=$root/build/release
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DTOVIX_BUILD_TESTS=OFF -DTOVIX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel
exec "$build/bin/tovixlanch" "$@"
