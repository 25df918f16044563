#!/usr/bin/env bash
# Runs a 64-bit Windows program under Wine in the build's own Wine prefix (build/windows/wine,
# unless WINEPREFIX names another), without Wine's debug output. The exit code is the program's.
set -euo pipefail
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "$0")/../.." && pwd)/build/windows/wine}"
export WINEDEBUG=-all
# The prefix needs neither Wine's .NET nor its HTML engine, whose set-up would ask to download.
export WINEDLLOVERRIDES="mscoree,mshtml="
exec "$(command -v wine64 || echo /usr/lib/wine/wine64)" "$@"
