#!/usr/bin/env bash
# Sets everything up, builds Zellomat and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zellomat
exec build/default/zellomat "$@"
