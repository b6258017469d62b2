#!/usr/bin/env bash
# The test build of scripts/test.sh, then the benchmarks only (ctest label `benchmark`), one at
# a time so that they do not weigh on each other, printing their figures.
set -euo pipefail
TAPOTOP_BENCHMARKS=1 exec bash "$(dirname "${BASH_SOURCE[0]}")/test.sh" "$@"
