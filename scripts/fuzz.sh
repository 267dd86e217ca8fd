#!/usr/bin/env bash
# Builds the fuzz targets of the parsers that take outside text (clang's
# libFuzzer with the address and undefined-behaviour sanitizers) into
# build-fuzz/, and runs each for SECONDS (default 60) on a copy of its seed
# corpus from tests/fuzz/corpus/. Fails when a target finds a crash, a leak,
# a hang or a broken promise, and names the input that reproduces it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
seconds=${1:-60}
if [[ ! "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "fuzz: SECONDS is a whole number above 0, not '$seconds'" >&2
    exit 2
fi

"$top/scripts/install-deps.sh"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    CC=clang CXX=clang++ flock /tmp/tv-build.lock \
        cmake -S "$top" -B "$build" -DTRENDVIEW_FUZZ=ON -DCMAKE_BUILD_TYPE=Release
fi
flock /tmp/tv-build.lock cmake --build "$build" --parallel 2

# The corpus grows while a target runs: it grows in a copy. What a target
# finds is kept after the run, outside the repository.
work=$(mktemp -d "${TMPDIR:-/tmp}/trendview-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
findings=${TRENDVIEW_FUZZ_FINDINGS:-${TMPDIR:-/tmp}/trendview-fuzz-findings}
mkdir -p "$findings"
export UBSAN_OPTIONS=print_stacktrace=1

failed=()
for corpus in "$top"/tests/fuzz/corpus/*/; do
    name=$(basename "$corpus")
    target="$build/tests/fuzz/fuzz_$name"
    cp -r "$corpus" "$work/$name"
    echo "fuzz: $name for ${seconds}s"
    if "$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$findings/$name-" "$work/$name" >"$work/$name.log" 2>&1; then
        grep -E '^(stat::number_of_executed_units|Done )' "$work/$name.log" || true
        continue
    fi
    tail -n 40 "$work/$name.log" >&2
    reproducer=$(grep -oE "Test unit written to \S+" "$work/$name.log" | tail -n 1 | cut -d' ' -f5)
    echo "fuzz: $name failed; reproduce with: $target ${reproducer:-(no input was written)}" >&2
    failed+=("$name")
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzz: findings in ${failed[*]} (inputs in $findings)" >&2
    exit 1
fi
