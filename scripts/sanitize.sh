#!/usr/bin/env bash
# Builds the program and its test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs the suite there with
# ctest (arguments are passed to ctest). Any report of either sanitizer fails
# the test that made it, and so the run. Leak reports are off: Qt, fontconfig
# and the ODBC driver manager keep process-wide caches that they never free.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-asan"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

"$top/scripts/install-deps.sh"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    flock /tmp/tv-build.lock cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
fi
flock /tmp/tv-build.lock cmake --build "$build" --parallel "$(nproc)"

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
ctest --output-on-failure --timeout 1200 "$@"
