#!/usr/bin/env bash
# Builds the model as a WebAssembly module with its JavaScript interface into build/web
# (zellomat_modell.js and zellomat_modell.wasm), with Debian's Emscripten; installs it when
# it is missing. With --test also builds the native helper that the tests compare with and
# runs the Node.js tests in tests/web.
set -euo pipefail
cd "$(dirname "$0")/.."

testen=0
for arg in "$@"; do
    case "$arg" in
    --test) testen=1 ;;
    *)
        echo "Aufruf: scripts/web.sh [--test]" >&2
        exit 2
        ;;
    esac
done

scripts/setup.sh --web

# Debian's Emscripten runs its JavaScript tools with the system's Node.js, which finds
# Debian's node-acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

cmake --preset web ${ZELLOMAT_CMAKE_ARGS:-}
cmake --build --preset web

if [ "$testen" = 1 ]; then
    # The native model's answers for the same machines, from a build without windows.
    cmake -S . -B build/web-nativ -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELLOMAT_UI=OFF \
        -DZELLOMAT_BENCH=OFF -DZELLOMAT_LAYOUT=OFF -DBUILD_TESTING=OFF -DZELLOMAT_WEB_VERGLEICH=ON
    cmake --build build/web-nativ --target zellomat-web-vergleich
    ZELLOMAT_WEB_VERGLEICH="$PWD/build/web-nativ/tests/web/zellomat-web-vergleich" \
        node --test tests/web/
fi
