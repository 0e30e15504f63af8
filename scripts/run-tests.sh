#!/bin/bash
# Runs every test. A throw-away PostgreSQL server is started for the database
# tests on that engine; under CI=true it must start, elsewhere its absence only
# skips those tests.
set -u
BUILD=${1:-build}
HERE=$(cd "$(dirname "$0")" && pwd)

pg_info=$("$HERE/pg-throwaway.sh" start 2>&1)
pg_rc=$?
if [ $pg_rc -eq 0 ]; then
    eval "$pg_info"
    export HALVOREN_TEST_PG_HOST HALVOREN_TEST_PG_PORT HALVOREN_TEST_PG_USER
    trap '"$HERE/pg-throwaway.sh" stop "$HALVOREN_TEST_PG_DIR" >/dev/null 2>&1' EXIT
    echo "PostgreSQL test server on $HALVOREN_TEST_PG_HOST port $HALVOREN_TEST_PG_PORT"
else
    echo "$pg_info"
    if [ "${CI:-}" = "true" ]; then
        echo "PostgreSQL test server could not start; CI requires it." >&2
        exit 1
    fi
    echo "PostgreSQL tests skipped: the throw-away server could not start."
fi

export QT_QPA_PLATFORM=offscreen
# Only the program's fonts, whatever else the machine has: text fits and wraps alike everywhere.
FONTCONFIG_FILE="$(cd "$BUILD" && pwd)/fonts/fonts.conf"
export FONTCONFIG_FILE
cd "$BUILD" && ctest --output-on-failure -j"$(nproc)" --timeout 600
