#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz", clang) and runs each one for the given number of
# seconds (default 60) on a copy of its seed corpus in fuzz/korpus/, so the repository's
# corpus never grows. Exits non-zero when a target crashes, leaks, hangs or fails a check;
# the input that did it is kept in build/fuzz/funde/.
#
#   fuzz/run.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

sekunden=${1:-60}
shift || true
ziele=("$@")
[ ${#ziele[@]} -gt 0 ] || ziele=(fuzz_befehl fuzz_datei fuzz_vorschau fuzz_zahl fuzz_testdatei fuzz_jflap fuzz_yaml fuzz_textformat fuzz_biber)

cmake --preset fuzz -DZELLOMAT_WERROR=ON
cmake --build --preset fuzz --target "${ziele[@]}"

arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
funde=build/fuzz/funde
mkdir -p "$funde"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

fehlgeschlagen=()
for ziel in "${ziele[@]}"; do
    echo "== $ziel: ${sekunden} s"
    mkdir -p "$arbeit/$ziel"
    cp fuzz/korpus/"$ziel"/* "$arbeit/$ziel/"
    if ! build/fuzz/fuzz/"$ziel" "$arbeit/$ziel" \
        -max_total_time="$sekunden" -detect_leaks=1 -timeout=25 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$funde/$ziel-"; then
        fehlgeschlagen+=("$ziel")
    fi
done

if [ ${#fehlgeschlagen[@]} -gt 0 ]; then
    echo "fuzzing failed: ${fehlgeschlagen[*]} (inputs in $funde/)" >&2
    exit 1
fi
echo "== fuzzing passed"
