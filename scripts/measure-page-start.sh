#!/usr/bin/env bash
# How soon the page shows its first frame, in headless Chromium against the page server on
# 127.0.0.1: navigation to the first frame, median of 7 first visits and of 7 later ones (from the
# service worker's copy), and the bytes a first visit moves with the server's packed copies.
# Prints the load average beside them: on a shared machine the times stretch with it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh browser
bash scripts/build-web.sh >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
node tests/web/measure_first_frame.mjs build/web
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
