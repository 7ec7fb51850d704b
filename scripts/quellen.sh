#!/usr/bin/env bash
# Unpacks the Debian sources of pugixml and yaml-cpp into build/quellen (or the folder given),
# in the versions of libpugixml-dev and libyaml-cpp-dev (the installed ones, else the ones
# apt would install), for the browser's build, which compiles them with Emscripten
# (cmake/web-quellen.cmake). Needs a deb-src entry (scripts/setup.sh --web adds one). Safe to
# run again: a source already there in its version is kept.
set -euo pipefail
cd "$(dirname "$0")/.."
ziel="${1:-build/quellen}"
mkdir -p "$ziel"

# "Quelle Version" of a binary package: the installed one, else apt's candidate.
quelle_von() {
    local zeile
    zeile=$(dpkg-query -W -f='${db:Status-Abbrev} ${source:Package} ${source:Version}\n' "$1" 2>/dev/null | grep '^ii' || true)
    if [ -n "$zeile" ]; then
        echo "$zeile" | awk '{print $2, $3}'
        return
    fi
    apt-cache show --no-all-versions "$1" | awk -v paket="$1" '
        /^Package:/ { p = $2 } /^Version:/ { v = $2 }
        /^Source:/ { q = $2; if ($3 ~ /^\(/) { qv = $3; gsub(/[()]/, "", qv) } }
        END { if (q == "") q = p; if (qv == "") qv = v; print q, qv }'
}

for dev in libpugixml-dev libyaml-cpp-dev; do
    read -r quelle version < <(quelle_von "$dev")
    if [ -z "${quelle:-}" ] || [ -z "${version:-}" ]; then
        echo "Die Version von $dev ist apt nicht bekannt" >&2
        exit 1
    fi
    if [ "$(cat "$ziel/$quelle.version" 2>/dev/null)" = "$version" ]; then
        continue
    fi
    rm -rf "$ziel/$quelle"-* "$ziel/$quelle"_* "$ziel/$quelle.version"
    echo "Quellen: $quelle $version (wie $dev)"
    if ! (cd "$ziel" && apt-get source -qq --only-source "$quelle=$version" >/dev/null); then
        echo "apt-get source $quelle=$version ging nicht (fehlt ein deb-src-Eintrag? scripts/setup.sh --web legt ihn an)" >&2
        exit 1
    fi
    echo "$version" >"$ziel/$quelle.version"
done
