#!/usr/bin/env bash
# Builds the Debian package of Zellomat and checks that it holds the program, the grader, its
# menu entry, its icon, the file type of its machine files, every example machine with its
# test file and the task collection with its solutions. Exits non-zero when anything is missing.
#   scripts/paket.sh [build folder]      (default: build/default, the default preset)
#   scripts/paket.sh --pruefen PAKET.deb (only the check, of a package made before)
# A new folder other than build/default is configured without tests and benchmarks; an
# existing one keeps its settings.
set -euo pipefail
cd "$(dirname "$0")/.."

pruefen() {
    local paket="$1" inhalt pfad fehlt=0
    inhalt="$(dpkg-deb -c "$paket" | awk '{print $NF}')"
    local erwartet=(
        ./usr/bin/zellomat
        ./usr/bin/zellomat-pruefen
        ./usr/share/applications/zellomat.desktop
        ./usr/share/icons/hicolor/scalable/apps/zellomat.svg
        ./usr/share/mime/packages/zellomat.xml
        ./usr/share/doc/zellomat/copyright
    )
    for beispiel in examples/*.tm examples/*.tmtest; do
        erwartet+=("./usr/share/zellomat/beispiele/$(basename "$beispiel")")
    done
    erwartet+=(./usr/share/zellomat/aufgaben/sammlung.txt ./usr/share/zellomat/loesungen/README.md)
    for aufgabe in aufgaben/*.tm aufgaben/*.tmtest; do
        erwartet+=("./usr/share/zellomat/aufgaben/$(basename "$aufgabe")")
    done
    for loesung in loesungen/*.tm; do
        erwartet+=("./usr/share/zellomat/loesungen/$(basename "$loesung")")
    done
    for pfad in "${erwartet[@]}"; do
        if ! grep -qxF "$pfad" <<<"$inhalt"; then
            echo "paket.sh: missing in the package: $pfad" >&2
            fehlt=1
        fi
    done
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate packaging/zellomat.desktop || fehlt=1
    fi
    [ "$fehlt" -eq 0 ] || return 1
    echo "$paket"
    dpkg-deb -f "$paket" Package Version Architecture Section Depends
    echo "paket.sh: package complete (${#erwartet[@]} paths checked)"
}

if [ "${1:-}" = --pruefen ]; then
    pruefen "${2:?paket.sh --pruefen needs the package file}"
    exit
fi

bau="${1:-build/default}"
bau="${bau%/}"

scripts/setup.sh
if [ "$bau" = build/default ]; then
    cmake --preset default
elif [ -f "$bau/CMakeCache.txt" ]; then
    cmake -S . -B "$bau"
else
    cmake -S . -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBUILD_TESTING=OFF -DZELLOMAT_BENCH=OFF
fi
cmake --build "$bau"
rm -f "$bau"/zellomat_*.deb
(cd "$bau" && cpack -G DEB)

pakete=("$bau"/zellomat_*.deb)
if [ ${#pakete[@]} -ne 1 ] || [ ! -f "${pakete[0]}" ]; then
    echo "paket.sh: cpack made no package zellomat_*.deb in $bau" >&2
    exit 1
fi
pruefen "${pakete[0]}"
