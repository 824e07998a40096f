#!/usr/bin/env bash
# Runs every benchmark binary of a build directory, one after the other.
set -euo pipefail
build="${1:-build-release}"
shopt -s nullglob
found=0
for bench in "$build"/bench/*_bench; do
  [[ -x "$bench" ]] || continue
  found=1
  echo "== $(basename "$bench")"
  "$bench" --benchmark_counters_tabular=true
done
((found)) || echo "no benchmarks built"
