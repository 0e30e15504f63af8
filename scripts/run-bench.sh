#!/bin/bash
# Runs every benchmark built under bench/.
set -eu
BUILD=${1:-build}
export QT_QPA_PLATFORM=offscreen
found=0
for b in "$BUILD"/bench/bench_*; do
    [ -x "$b" ] || continue
    found=1
    echo "== $(basename "$b")"
    "$b"
done
[ $found -eq 1 ] || echo "no benchmarks built"
