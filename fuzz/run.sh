#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for the given number of
# seconds (default 20) on its seed corpus:
#   fuzz/run.sh [seconds] [resolution|store|hotkey_numbers ...]
# Without names all three run, one after another. New inputs go to
# build/fuzz/corpus/<name>, so later runs start from them. TOVIX_JOBS limits
# the parallel build jobs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-20}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(resolution store hotkey_numbers)
build=$root/build/fuzz

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "${TOVIX_JOBS:-$(nproc)}"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The fuzzers write their crash files below their own folder only.
export TMPDIR=$build/tmp
mkdir -p "$TMPDIR"
cd "$build"
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  # Whole settings files need room; command texts and numbers do not.
  max_len=512
  [[ $target == store ]] && max_len=4096
  echo "--- ${target}_fuzzer, $seconds s"
  "./${target}_fuzzer" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
      "$corpus" "$root/fuzz/seeds/$target"
done
