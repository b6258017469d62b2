#!/usr/bin/env bash
# Installs what is missing, builds the trainer and starts it on this desktop.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build-release" -DCMAKE_BUILD_TYPE=Release -DTAPOTOP_TESTS=OFF
cmake --build "$here/build-release" --parallel "$(nproc)"
exec "$here/build-release/src/tapotop"
