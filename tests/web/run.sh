#!/usr/bin/env bash
# The web build's browser test (CTest web.browser): puppeteer-core from the committed lock file
# (no browser download), Debian's Chromium, the page served from BUILD_DIR on 127.0.0.1.
#   tests/web/run.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR [OUT_DIR]}" && pwd)
out=${2:-$build/../build-web-test}
for f in index.html game.js game.wasm game.data; do
  [ -f "$build/$f" ] || { echo "web.browser: $build/$f is missing; run make web" >&2; exit 1; }
done
command -v "${CHROMIUM:-chromium}" >/dev/null || { echo "web.browser: no chromium (scripts/setup.sh installs it)" >&2; exit 1; }
# The lock file pins every package; a changed lock installs again.
stamp=$here/node_modules/.beamtown-installed-lock
if ! cmp -s "$here/package-lock.json" "$stamp" 2>/dev/null; then
  (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp "$here/package-lock.json" "$stamp"
fi
exec node "$here/web_test.mjs" "$build" "$out"
