#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs every test: unit, widget (offscreen) and end to end (the real program under Xvfb).
# Benchmarks print figures and judge nothing, so they stay out of this run; with
# TAPOTOP_BENCHMARKS=1 (scripts/bench.sh) the run is the benchmarks alone, one at a time.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAPOTOP_TEST_BUILD:-$here/build-test}"
"$here/scripts/install-deps.sh" --with-tests
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTAPOTOP_SANITIZE=ON -DTAPOTOP_WERROR=ON
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
if [ "${TAPOTOP_BENCHMARKS:-}" = 1 ]; then
  exec ctest --output-on-failure --verbose --label-regex '^benchmark$' "$@"
fi
ctest --output-on-failure --timeout 900 --parallel "$(nproc)" --label-exclude benchmark "$@"
