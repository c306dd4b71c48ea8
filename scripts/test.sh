#!/usr/bin/env bash
# Installs what is missing, checks the sources' layout, then builds and
# runs every test twice: a normal build and one with AddressSanitizer and
# UndefinedBehaviorSanitizer (with the checks GCC's "undefined" leaves out,
# CMakeLists.txt), then the fuzzers briefly.
# Extra arguments go to ctest (for example: -L unit).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/bootstrap.sh" test || exit 1

# TOVIX_JOBS limits the parallel build and test jobs (default: every core).
jobs=${TOVIX_JOBS:-$(nproc)}

status=0

# The sources are laid out as clang-format lays them out (.clang-format):
# a file it would change fails the run, and its complaints name the file.
# Only when the whole suite runs, so that a run of a few tests is not held
# up by a file being edited.
check_layout() {
  echo "=== layout check ==="
  if ! find "$root/src" "$root/tests" "$root/bench" "$root/fuzz" -type f \
    \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 |
    xargs -0 clang-format --dry-run --Werror; then
    echo "clang-format would change the files named above: clang-format -i them"
    return 1
  fi
}

run_variant() {
  local name=$1
  shift
  local build=$root/build/test-$name
  echo "=== $name build ==="
  # Line tables only (-g1): enough for the sanitizers' stack traces, and
  # the sanitizer tree takes 1.4 GB instead of 3.3 GB with full debug
  # information (a CI machine ran out of disk with it).
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@" >/dev/null || return 1
  cmake --build "$build" --parallel "$jobs" || return 1
  echo "=== $name tests ==="
  ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600 --no-tests=error "${ctest_args[@]}"
}

ctest_args=("$@")
if ((${#ctest_args[@]} == 0)); then
  check_layout || status=1
fi
run_variant normal -DTOVIX_SANITIZE=OFF -DTOVIX_BUILD_BENCH=ON || status=1
run_variant sanitize -DTOVIX_SANITIZE=ON -DTOVIX_BUILD_BENCH=OFF || status=1

# A short bounded run of each fuzzer (clang, libFuzzer): command resolution,
# the store's parser and writer, the number rules and the hot keys; about
# 20 s in all.
if ((${#ctest_args[@]} == 0)); then
  echo "=== fuzzing (3 x 7 s) ==="
  fuzz_log=$root/build/fuzz.log
  mkdir -p "$root/build"
  if TOVIX_JOBS=$jobs bash "$root/fuzz/run.sh" 7 >"$fuzz_log" 2>&1; then
    grep -E '^--- |Done [0-9]+ runs' "$fuzz_log"
  else
    echo "the fuzzer failed; the end of its log:"
    tail -40 "$fuzz_log"
    status=1
  fi
fi

if ((status)); then
  echo "tovixLanch tests: FAILED"
else
  echo "tovixLanch tests: all passed"
fi
exit $status
