#!/usr/bin/env bash
# The page server's resident memory at rest, at its peak while 200 browsers fetch a 4 MB file at
# once, and at rest again 5 s after each of three such bursts (Linux: /proc). Prints the load
# average beside them. SERVER names another serve.mjs to measure the same way, e.g. an older one
# taken out of git to compare.
# Usage: scripts/measure-serve-memory.sh [SERVER]
set -euo pipefail
cd "$(dirname "$0")/.."

node tests/web/measure_serve_memory.mjs "$@"
