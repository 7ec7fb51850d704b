#!/usr/bin/env bash
# Installs the Debian packages Zellomat needs to build, test and run, when they are missing
# (with --windows: those of the cross-build for Windows instead; with --web: only those of
# the WebAssembly build). Safe to run again. Runs apt-get as root, or through sudo for an
# ordinary user.
set -euo pipefail

pakete=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev qt6-translations-l10n
    libgraphviz-dev qt6-svg-dev
    libpugixml-dev libyaml-cpp-dev
    libxlsxwriter-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation
    clang clang-format libclang-rt-14-dev
    dpkg-dev desktop-file-utils
    python3 python3-openpyxl
    poppler-utils
    xvfb openbox
    emscripten node-acorn nodejs
    chromium
)

# With --windows: what the cross-build for Windows needs (scripts/windows.sh): the MinGW-w64
# compiler, Wine to run its programs, and GoogleTest's sources to build the tests with it.
if [ "${1:-}" = "--windows" ]; then
    pakete=(cmake ninja-build g++-mingw-w64-x86-64-posix wine64 googletest)
fi
# With --web: what the WebAssembly build of the model needs (scripts/web.sh): Emscripten with
# the JavaScript parser its tools use, and Node.js to run the tests.
if [ "${1:-}" = "--web" ]; then
    pakete=(cmake ninja-build emscripten node-acorn nodejs)
    # dpkg-source unpacks the Debian sources of pugixml and yaml-cpp, which the browser's
    # build compiles with Emscripten (scripts/quellen.sh)
    pakete+=(dpkg-dev)
    # the browser the page's tests run in (scripts/web.sh --test)
    pakete+=(chromium)
fi

fehlend=()
for p in "${pakete[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
done

# npm installs the page's packages: Node.js from elsewhere brings it, Debian's Node.js needs
# Debian's package of it.
if [[ " ${pakete[*]} " == *" nodejs "* ]] && ! command -v npm >/dev/null; then
    fehlend+=(npm)
fi

als_root=()
[ "$(id -u)" -eq 0 ] || als_root=(sudo)

# With --web: apt needs a deb-src entry to hand out the sources of pugixml and yaml-cpp; one
# of our own is added beside the system's entries when apt knows no source of them.
if [ "${1:-}" = "--web" ] && ! apt-cache showsrc pugixml 2>/dev/null | grep -q '^Package: pugixml'; then
    . /etc/os-release
    echo "Adding /etc/apt/sources.list.d/zellomat-quellen.sources (deb-src for $VERSION_CODENAME)"
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" \
        "Suites: $VERSION_CODENAME $VERSION_CODENAME-updates" "Components: main" \
        "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
        "${als_root[@]}" tee /etc/apt/sources.list.d/zellomat-quellen.sources >/dev/null
    "${als_root[@]}" apt-get update -qq
fi

if [ ${#fehlend[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${fehlend[*]}"
"${als_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
