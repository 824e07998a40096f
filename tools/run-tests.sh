#!/usr/bin/env bash
# Runs every test of a build directory with ctest, in parallel. Window and rendering tests find a
# display through tools/with-display.sh; credential-store tests start their own session bus.
set -euo pipefail
build="${1:-build}"
jobs="$(nproc)"
exec ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 --no-tests=error
