#!/usr/bin/env bash
# Cross-builds the Windows programs (the model, its tests and the grader) with MinGW-w64 into
# build/windows and runs them under Wine: the model tests, and the grader on the examples.
# Needs no display and no Windows machine; installs the cross compiler, Wine and
# GoogleTest's sources when they are missing. Each program run is time-boxed
# (scripts/wine.sh), and Wine's own folder is a temporary one, removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh --windows

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/zellomat-wine-XXXXXX")
export WINEPREFIX
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
aufraeumen() {
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap aufraeumen EXIT

cmake --preset windows ${ZELLOMAT_CMAKE_ARGS:-}
cmake --build --preset windows
ctest --preset windows
