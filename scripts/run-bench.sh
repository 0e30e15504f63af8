#!/bin/bash
# Runs every benchmark built under bench/ (the executables bench_*), on SQLite and
# on a throw-away PostgreSQL server started as for the tests, then prints one
# table of every ratio with its target ("OVER" where it misses) and the wall time.
# Build them in a Release build first ("make bench" does both). Names after the
# build folder run only those benchmarks:
#   scripts/run-bench.sh build-release bench_office_list bench_paginator
# QUICK=1 runs 1,000 offices only, with fewer repetitions and shorter runs.
# HV_BENCH_JOBS sets how many programs run at once (three for every four cores by default).
#
# The district of each size and engine (with its pay side, a fiscal year of
# releases and the staff lists) is written once for the whole run, by the first
# program that needs it, into a folder every program shares (HV_BENCH_CACHE; on
# PostgreSQL a database named after HV_BENCH_RUN); each program gets a copy.
set -u
BUILD=${1:-build-release}
shift
ONLY=" $* "
HERE=$(cd "$(dirname "$0")" && pwd)
started=$(date +%s)

if [ "${QUICK:-0}" != "0" ] && [ -n "${QUICK:-}" ]; then
    export HV_BENCH_OFFICES=${HV_BENCH_OFFICES:-1000}
    export HV_BENCH_REPETITIONS=${HV_BENCH_REPETITIONS:-3}
    export HV_BENCH_MIN_TIME=${HV_BENCH_MIN_TIME:-0.1}
    echo "Quick run: ${HV_BENCH_OFFICES} offices, ${HV_BENCH_REPETITIONS} repetitions"
    mode=quick
else
    mode=full
    export HV_BENCH_REPETITIONS=${HV_BENCH_REPETITIONS:-5}
    export HV_BENCH_MIN_TIME=${HV_BENCH_MIN_TIME:-0.2}
fi

HV_BENCH_CACHE=$(mktemp -d "${TMPDIR:-/tmp}/hv-bench-districts.XXXXXX")
HV_BENCH_RUN=r$(date +%s)$$
export HV_BENCH_CACHE HV_BENCH_RUN
log=$(mktemp)
cleanup() {
    [ -z "$(jobs -p)" ] || kill $(jobs -p) 2>/dev/null
    wait 2>/dev/null
    rm -rf "$HV_BENCH_CACHE" "$log" "${outs:-}"
    [ -n "${HALVOREN_TEST_PG_DIR:-}" ] && "$HERE/pg-throwaway.sh" stop "$HALVOREN_TEST_PG_DIR" >/dev/null 2>&1
}
trap cleanup EXIT

pg_info=$("$HERE/pg-throwaway.sh" start 2>&1)
if [ $? -eq 0 ]; then
    eval "$pg_info"
    export HALVOREN_TEST_PG_HOST HALVOREN_TEST_PG_PORT HALVOREN_TEST_PG_USER
    echo "PostgreSQL benchmark server on $HALVOREN_TEST_PG_HOST port $HALVOREN_TEST_PG_PORT"
else
    echo "$pg_info"
    echo "PostgreSQL benchmarks skipped: the throw-away server could not start."
    unset HALVOREN_TEST_PG_HOST
fi

export QT_QPA_PLATFORM=offscreen
# Only the program's fonts, whatever else the machine has: text fits and wraps alike everywhere.
FONTCONFIG_FILE="$(cd "$BUILD" && pwd)/fonts/fonts.conf"
export FONTCONFIG_FILE
# Programs run side by side, three for every four cores (a program keeps about
# one core busy: its own, or its share with its PostgreSQL server process; the
# rest is left to the system so no program waits for a core);
# HV_BENCH_JOBS=1 runs them one after another. Each ratio compares the two
# sides of one program, interleaved at random in the same run, so both see the
# same neighbours. A program's output is shown whole when it ends.
jobs=${HV_BENCH_JOBS:-$(( $(nproc) * 3 / 4 ))}
[ "$jobs" -ge 1 ] 2>/dev/null || jobs=1
outs=$(mktemp -d)
programs=()
for b in "$BUILD"/bench/bench_*; do
    # Only the programs themselves, not their build folders.
    [ -f "$b" ] && [ -x "$b" ] || continue
    [ "$ONLY" = "  " ] || [[ "$ONLY" == *" $(basename "$b") "* ]] || continue
    programs+=("$b")
done
if [ ${#programs[@]} -eq 0 ]; then
    echo "no benchmarks built in $BUILD/bench"
    exit 1
fi
# The longest programs of the last run start first, so the run ends sooner; a
# program this build has not run yet takes its time kept with the sources
# (bench/run-times), and one without either starts first.
times_file="$BUILD/bench/last-run-times-$mode"
mapfile -t programs < <(for b in "${programs[@]}"; do
    t=$(cat "$times_file" "$HERE/../bench/run-times" 2>/dev/null |
        awk -v n="$(basename "$b")" '$1 == n { print $2; exit }')
    echo "${t:-999999} $b"
done | sort -k1,1nr -s | cut -d' ' -f2-)
echo "${#programs[@]} programs, $jobs at a time"

run_one() {
    local b=$1 name
    name=$(basename "$b")
    local one
    one=$(date +%s)
    "$b" >"$outs/$name.log" 2>&1
    echo $? >"$outs/$name.rc"
    echo "$(( $(date +%s) - one ))" >"$outs/$name.time"
    {
        flock 9
        echo "== $name"
        cat "$outs/$name.log"
        [ "$(cat "$outs/$name.rc")" -eq 0 ] || echo "== $name FAILED"
        echo "== $name took $(cat "$outs/$name.time") s"
    } 9>"$outs/.print"
}

for b in "${programs[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n
    done
    run_one "$b" &
done
wait

failed=0
: >"$times_file.new"
for b in $(printf '%s\n' "${programs[@]}" | sort); do
    name=$(basename "$b")
    cat "$outs/$name.log" >>"$log"
    [ "$(cat "$outs/$name.rc" 2>/dev/null || echo 1)" -eq 0 ] || failed=1
    echo "$name $(cat "$outs/$name.time" 2>/dev/null || echo 0)" >>"$times_file.new"
done
# Programs left out of this run keep their last time.
[ -f "$times_file" ] && awk 'NR == FNR { seen[$1] = 1; next } !($1 in seen)' "$times_file.new" "$times_file" >>"$times_file.new"
mv "$times_file.new" "$times_file"
rm -rf "$outs"

echo
echo "== ratios: the program / the same work through the engines' own clients (medians)"
sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^RATIO ' | sed 's/^RATIO //' | awk '
{
    line = $0
    status = "ok"
    if (line ~ /  OVER/) { status = "OVER"; sub(/  OVER/, "", line) }
    target = "none"
    if (match(line, /\(target at most [0-9.]+x\)/)) {
        target = substr(line, RSTART + 16, RLENGTH - 17)
        line = substr(line, 1, RSTART - 2) substr(line, RSTART + RLENGTH)
    } else {
        status = "NO TARGET"
    }
    ratio = "-"
    if (match(line, /: [0-9.]+x/)) {
        ratio = substr(line, RSTART + 2, RLENGTH - 2)
        what = substr(line, 1, RSTART - 1)
        rest = substr(line, RSTART + RLENGTH)
        sub(/^, /, "", rest)
    } else { what = line; rest = "" }
    if (status != "ok") over++
    rows++
    printf "%-72s %8s %8s  %-9s %s\n", what, ratio, target, status, rest
}
END {
    printf "\n%d ratios, %d over their target or without one\n", rows, over
}' | sed '1i\
benchmark                                                                   ratio   target  status    statements' 
elapsed=$(( $(date +%s) - started ))
printf '\nWall time of the run (build excluded): %d min %02d s\n' $((elapsed / 60)) $((elapsed % 60))
exit $failed
