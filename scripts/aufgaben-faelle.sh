#!/usr/bin/env bash
# Writes the generated block of cases ("# Erzeugt aus ...") of every task in aufgaben/ from
# the teacher's solution in loesungen/, with zellomat-pruefen --erzeugen (the hand-written
# cases above the block stay). Run it after changing a solution; the collection's test
# (sammlung_tests) fails while a block is not what the solution gives today.
# Usage: scripts/aufgaben-faelle.sh [PFAD/ZU/zellomat-pruefen] (default: the build preset's)
set -euo pipefail
cd "$(dirname "$0")/.."
pruefen="${1:-build/default/pruefen/zellomat-pruefen}"

# NAME ALPHABET LAENGE ART: the inputs the task admits; ART is "band" (the tape after the
# halt, the halting state free, as no task of this kind names one) or "JA,NEIN" states.
# Tasks whose inputs have a shape the words of an alphabet do not keep (one "+", a number
# above 0, the empty tape only) have no block; their file says why.
while read -r name alphabet laenge art; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    datei="aufgaben/$name.tmtest"
    grenze=$(sed -n 's/^Grenze: *\([0-9]*\).*/\1/p' "$datei" | head -n 1)
    if [[ "$art" == band ]]; then
        wie=(--band --ohne-zustand)
    else
        wie=(--ja "${art%,*}" --nein "${art#*,}")
    fi
    "$pruefen" --erzeugen "loesungen/$name.tm" --alphabet "$alphabet" --bis "$laenge" \
        --grenze "${grenze:-10000}" "${wie[@]}" "$datei"
done <<'LISTE'
wortende             ab   6  band
loeschen             ab   6  band
markieren            ab   6  band
unaer-plus-eins      1   10  band
unaer-minus-eins     1   10  band
paritaet             01   6  2,3
binaer-plus-eins     01   6  band
endlos               ab   6  band
unaer-verdoppeln     1   10  band
durch-drei           01   8  3,4
palindrom            ab   8  6,7
anbn                 ab   8  4,5
klammern             ()   8  3,4
sortieren            ab   7  band
anbncn               abc  6  5,6
binaer-zu-unaer      01   5  band
unaer-zu-binaer      1   16  band
umkehren             ab   6  band
kopieren             ab   6  band
warum-endlos         ab   6  1,2
LISTE
