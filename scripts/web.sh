#!/usr/bin/env bash
# Builds the model (with the other tools' formats) as a WebAssembly module with its JavaScript interface into build/web
# (zellomat_modell.js and zellomat_modell.wasm), with Debian's Emscripten; installs it when
# it is missing. Then assembles the page (web/seite, with Graphviz from npm) into
# build/web/seite, which any static web server can serve, and as one self-contained file,
# build/web/zellomat.html, that works opened from a disk or a learning platform's file area
# (no server needed). With --test also builds the native
# helper that the tests compare with and runs the Node.js tests in tests/web, then the page's
# tests in headless chromium (tests/web-seite). With --serve serves the page on
# http://localhost:8080/ (only on this computer) until Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."

testen=0
anbieten=0
for arg in "$@"; do
    case "$arg" in
    --test) testen=1 ;;
    --serve) anbieten=1 ;;
    *)
        echo "Aufruf: scripts/web.sh [--test] [--serve]" >&2
        exit 2
        ;;
    esac
done

scripts/setup.sh --web
# pugixml and yaml-cpp from their Debian sources, compiled with the model (other tools' files)
scripts/quellen.sh build/quellen

# Debian's Emscripten runs its JavaScript tools with the system's Node.js, which finds
# Debian's node-acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

cmake --preset web ${ZELLOMAT_CMAKE_ARGS:-}
cmake --build --preset web

# The page: its npm packages from the lock file (Graphviz for the diagram, puppeteer-core for
# the tests), then the page assembled with the model, the examples and the Kurzanleitung.
if ! command -v npm >/dev/null; then
    echo "npm fehlt (es gehoert zu Node.js)" >&2
    exit 1
fi
if [ ! -d web/seite/node_modules ] || [ web/seite/package-lock.json -nt web/seite/node_modules ]; then
    (cd web/seite && npm ci --no-audit --no-fund --loglevel=error)
    touch web/seite/node_modules
fi
node web/seite/werkzeug/bauen.mjs build/web build/web/seite
# The same page as one file with everything inside, for a disk or a platform's file area.
node web/seite/werkzeug/einzeldatei.mjs build/web/seite build/web/zellomat.html

if [ "$testen" = 1 ]; then
    # The native model's answers for the same machines, from a build without windows.
    cmake -S . -B build/web-nativ -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELLOMAT_UI=OFF \
        -DZELLOMAT_BENCH=OFF -DZELLOMAT_LAYOUT=OFF -DZELLOMAT_FORMATE=OFF -DBUILD_TESTING=OFF -DZELLOMAT_WEB_VERGLEICH=ON
    cmake --build build/web-nativ --target zellomat-web-vergleich
    ZELLOMAT_WEB_VERGLEICH="$PWD/build/web-nativ/tests/web/zellomat-web-vergleich" \
        node --test tests/web/
fi

if [ "$testen" = 1 ]; then
    # The page in Debian's chromium, headless, through the DevTools protocol.
    node --test --test-concurrency=1 tests/web-seite/
fi

if [ "$anbieten" = 1 ]; then
    exec node web/seite/werkzeug/server.mjs build/web/seite 8080
fi
