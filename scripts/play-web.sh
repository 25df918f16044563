#!/usr/bin/env bash
# Builds the page when it is not there yet (scripts/build-web.sh), then serves build/web/ on
# 127.0.0.1 and prints the address to open in a browser. PORT picks the port (default 8960).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ! -f build/web/index.html || ! -f build/web/qor.wasm ]]; then
  bash scripts/build-web.sh
fi
exec node platform/web/serve.mjs build/web "${PORT:-8960}"
