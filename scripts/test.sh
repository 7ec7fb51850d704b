#!/usr/bin/env bash
# Sets everything up, builds Zellomat and runs all its tests (the window tests on Qt's
# offscreen platform, so no display is needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default ${ZELLOMAT_CMAKE_ARGS:-}
cmake --build --preset default
QT_QPA_PLATFORM=offscreen ctest --preset default -j2
