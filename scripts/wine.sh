#!/usr/bin/env bash
# Runs a Windows program under Wine, as the cross-build's tests do (CMake's emulator of the
# windows preset): no display, no messages from Wine, no question that waits for an answer,
# and never longer than ZELLOMAT_WINE_ZEIT seconds (default 300).
#
#     scripts/wine.sh build/windows/tests/model_tests.exe
#
# WINEPREFIX should name a writable folder that the caller keeps for several runs
# (scripts/windows.sh does); without one, a temporary folder is made and removed again,
# which costs some twenty seconds per run.
set -euo pipefail

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

export WINEDEBUG=-all
# No Mono or Gecko installer dialog, no menu entries in the user's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

if [ -z "${WINEPREFIX:-}" ]; then
    WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/zellomat-wine-XXXXXX")
    export WINEPREFIX
    trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
fi

timeout --kill-after=10 "${ZELLOMAT_WINE_ZEIT:-300}" "$wine" "$@" </dev/null
