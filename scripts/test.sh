#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite with ctest.
# A throwaway PostgreSQL cluster serves the ODBC tests for the length of the run;
# when it cannot start, those tests skip with the reason (in CI the run fails).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"

if server_env=$("$top/scripts/pg-test-server.sh" start); then
    eval "$server_env"
    trap '"$top/scripts/pg-test-server.sh" stop "$TRENDVIEW_PG_DIR"' EXIT
    trap 'exit 143' INT TERM
elif [[ "${CI:-}" == true ]]; then
    echo "test: the PostgreSQL test cluster did not start" >&2
    exit 1
else
    export TRENDVIEW_TEST_ODBC_UNAVAILABLE="the PostgreSQL test cluster did not start (see above)"
fi

cd "$top/build"
ctest --output-on-failure --timeout 600 "$@"

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/: a report of either fails the run. Both cores share the tests.
"$top/scripts/sanitize.sh" --parallel 2 "$@"

# The parsers that take outside text, a minute each under the fuzzer.
"$top/scripts/fuzz.sh" 60
