#!/usr/bin/env bash
# Takes the README's pictures of the three windows (docs/*.png) from the real program, on
# Qt's offscreen platform. Run it again after changing a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zellomat_bilder
QT_QPA_PLATFORM=offscreen build/default/tools/zellomat_bilder examples docs
