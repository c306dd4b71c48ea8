#!/usr/bin/env bash
# Builds the resolution fuzzer with clang and runs it for the given number of
# seconds (default 20) on the seed corpus:  fuzz/run.sh [seconds]
# New inputs go to build/fuzz/corpus, so later runs start from them.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-20}
build=$root/build/fuzz

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

corpus=$build/corpus
mkdir -p "$corpus"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The fuzzer writes its store and crash files below its own folder only.
export TMPDIR=$build/tmp
mkdir -p "$TMPDIR"
cd "$build"
./resolution_fuzzer -max_total_time="$seconds" -max_len=512 -print_final_stats=1 \
    "$corpus" "$root/fuzz/seeds"
