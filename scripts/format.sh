#!/usr/bin/env bash
# Formats every C++ file of the project with clang-format (.clang-format at the top of the tree).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i
