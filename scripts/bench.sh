#!/usr/bin/env bash
# Builds the test build as scripts/test.sh does and runs the benchmarks only (ctest label
# `benchmark`), one at a time so that they do not weigh on each other, printing their figures.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAPOTOP_TEST_BUILD:-$here/build-test}"
"$here/scripts/install-deps.sh" --with-tests
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTAPOTOP_SANITIZE=ON -DTAPOTOP_WERROR=ON
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
ctest --output-on-failure --verbose --label-regex '^benchmark$' "$@"
