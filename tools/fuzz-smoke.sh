#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a fixed number of inputs, starting from its seed
# folder. A crash, a leak or a sanitizer report fails the run; the reproducer stays in the build.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build-fuzz}"
runs="${FUZZ_RUNS:-20000}"
list="$build/fuzzers.txt"
[[ -s "$list" ]] || { echo "fuzz-smoke: no fuzz targets in $build"; exit 1; }
export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
status=0
while IFS='|' read -r name seeds; do
  [[ -n "$name" ]] || continue
  binary="$(find "$build/libs" -type f -name "$name" -perm -u+x | head -n 1)"
  [[ -n "$binary" ]] || { echo "fuzz-smoke: $name was not built"; status=1; continue; }
  corpus="$artifacts/$name-corpus"
  rm -rf "$corpus" && mkdir -p "$corpus"
  [[ -d "$seeds" ]] && cp -r "$seeds"/. "$corpus"/
  start=$SECONDS
  if "$binary" -runs="$runs" -max_len=65536 -rss_limit_mb=4096 -timeout=20 \
      -artifact_prefix="$artifacts/$name-" "$corpus" >"$artifacts/$name.log" 2>&1; then
    echo "fuzz-smoke: $name: $runs runs, $((SECONDS - start)) s"
  else
    echo "fuzz-smoke: $name FAILED (log: $artifacts/$name.log)"
    tail -n 40 "$artifacts/$name.log"
    status=1
  fi
done <"$list"
exit $status
