#!/usr/bin/env bash
# Checks the JavaScript of the page, the binding's prelude and the browser tests: every file
# parses (node --check, each module as an ES module, the service worker, the single file's
# loader and the prelude as scripts), and every file is formatted in the one style of .prettierrc.json (prettier from
# web/seite's lock file). With --schreiben the formatter rewrites the files instead.
set -euo pipefail
cd "$(dirname "$0")/.."

schreiben=0
[ "${1:-}" = "--schreiben" ] && schreiben=1

if [ ! -d web/seite/node_modules/prettier ] || [ web/seite/package-lock.json -nt web/seite/node_modules ]; then
    (cd web/seite && npm ci --no-audit --no-fund --loglevel=error)
    touch web/seite/node_modules
fi

module=$(git ls-files 'web/seite/js/*.js' 'web/seite/werkzeug/*.mjs' 'tests/web/*.mjs' 'tests/web-seite/*.mjs')
skripte=$(git ls-files 'web/seite/sw.js' 'web/seite/werkzeug/*.js' 'web/modell/*.js')
fehler=0
for f in $module; do
    node --input-type=module --check <"$f" 2>/tmp/js-pruefen.$$ || { echo "$f:"; cat /tmp/js-pruefen.$$; fehler=1; }
done
for f in $skripte; do
    node --input-type=commonjs --check <"$f" 2>/tmp/js-pruefen.$$ || { echo "$f:"; cat /tmp/js-pruefen.$$; fehler=1; }
done
rm -f /tmp/js-pruefen.$$
[ "$fehler" = 0 ] || exit 1

prettier=web/seite/node_modules/.bin/prettier
if [ "$schreiben" = 1 ]; then
    "$prettier" --config .prettierrc.json --write $module $skripte
else
    "$prettier" --config .prettierrc.json --check $module $skripte
fi
echo "js-pruefen: $(echo $module $skripte | wc -w) files checked"
