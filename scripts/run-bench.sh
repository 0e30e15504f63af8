#!/bin/bash
# Runs every benchmark built under bench/ (the executables bench_*), on SQLite and
# on a throw-away PostgreSQL server started as for the tests, then repeats the
# ratio lines of all of them. Build them in a Release build first ("make bench"
# does both). Names after the build folder run only those benchmarks:
#   scripts/run-bench.sh build-release bench_office_list bench_paginator
set -u
BUILD=${1:-build-release}
shift
ONLY=" $* "
HERE=$(cd "$(dirname "$0")" && pwd)

pg_info=$("$HERE/pg-throwaway.sh" start 2>&1)
if [ $? -eq 0 ]; then
    eval "$pg_info"
    export HALVOREN_TEST_PG_HOST HALVOREN_TEST_PG_PORT HALVOREN_TEST_PG_USER
    trap '"$HERE/pg-throwaway.sh" stop "$HALVOREN_TEST_PG_DIR" >/dev/null 2>&1' EXIT
    echo "PostgreSQL benchmark server on $HALVOREN_TEST_PG_HOST port $HALVOREN_TEST_PG_PORT"
else
    echo "$pg_info"
    echo "PostgreSQL benchmarks skipped: the throw-away server could not start."
fi

export QT_QPA_PLATFORM=offscreen
# Only the program's fonts, whatever else the machine has: text fits and wraps alike everywhere.
FONTCONFIG_FILE="$(cd "$BUILD" && pwd)/fonts/fonts.conf"
export FONTCONFIG_FILE
log=$(mktemp)
found=0
failed=0
for b in "$BUILD"/bench/bench_*; do
    # Only the programs themselves, not their build folders.
    [ -f "$b" ] && [ -x "$b" ] || continue
    [ "$ONLY" = "  " ] || [[ "$ONLY" == *" $(basename "$b") "* ]] || continue
    found=1
    echo "== $(basename "$b")"
    "$b" 2>&1 | tee -a "$log"
    [ "${PIPESTATUS[0]}" -eq 0 ] || { failed=1; echo "== $(basename "$b") FAILED"; }
done
if [ $found -eq 0 ]; then
    echo "no benchmarks built in $BUILD/bench"
    rm -f "$log"
    exit 1
fi
echo
echo "== ratios (program / the same work through the engines' own clients)"
sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E 'RATIO |^  [A-Za-z].*/.* +[0-9.]+x$' | sed 's/^.*RATIO //; s/^  //'
rm -f "$log"
exit $failed
