#!/usr/bin/env bash
# Takes the README's pictures of the windows (docs/*.png) from the real program, on Qt's
# offscreen platform with a screen of 1920 x 1080, and the first page of the palindrome
# machine's worksheet (pdftoppm from poppler-utils). Run it again after changing a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zellomat_bilder zellomat
export QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/ui/daten/bildschirm.json"
build/default/tools/zellomat_bilder examples docs
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
build/default/zellomat --arbeitsblatt "$ordner/blatt.pdf" examples/palindrom.tm
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$ordner/blatt.pdf" docs/arbeitsblatt
echo docs/arbeitsblatt.png
