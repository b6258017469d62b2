#!/usr/bin/env bash
# Fails when clang-tidy, with the checks of .clang-tidy at the top of the tree, finds anything in
# a .cpp file under src/ or in a header of src/ it includes; prints each finding once as
# file:line:col [check] message. Reads the compile commands of a built folder (build-test/, or
# --build DIR); files named after the options are the only ones analysed. Runs the files in
# parallel at the lowest priority, so that tests sharing the machine keep their processor, and
# keeps each file's result in ~/.cache/tapotop-tidy (TAPOTOP_TIDY_CACHE) so an unchanged file is
# analysed once; --no-cache analyses everything afresh. A finding that is wrong is marked in place
# with // NOLINT(check-name): reason, or, where it lies in a library's header, listed with its
# reason in scripts/tidy-files.py.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec nice -n 19 python3 "$here/scripts/tidy-files.py" "$@"
