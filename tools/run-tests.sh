#!/usr/bin/env bash
# Runs every test of a build directory with ctest, in parallel. In sanitizer builds, leaks that
# system libraries keep on purpose are suppressed (tools/lsan-suppressions.txt).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
jobs="$(nproc)"
export LSAN_OPTIONS="suppressions=$here/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
exec ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 --no-tests=error
