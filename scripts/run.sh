#!/usr/bin/env bash
# Installs what building and running need (and nothing the tests need),
# builds tovixLanch (Release) and starts it; arguments go to the launcher.
#   run.sh --list-packages   prints the packages it installs, and ends
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [[ "${1:-}" == --list-packages ]]; then
  bash "$root/scripts/bootstrap.sh" --list run
  exit 0
fi
echo "Packages for building and running tovixLanch:" $(bash "$root/scripts/bootstrap.sh" --list run)
bash "$root/scripts/bootstrap.sh" run
build=$root/build/release
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DTOVIX_BUILD_TESTS=OFF -DTOVIX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel
exec "$build/bin/tovixlanch" "$@"
