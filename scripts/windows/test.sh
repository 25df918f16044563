#!/usr/bin/env bash
# Runs the Windows build's tests (after scripts/build-windows.sh): the zip's contents and the
# DLLs qor.exe needs; under Wine the play-through replayed by qor-headless.exe, whose output must
# be byte for byte the recorded one of the native builds, and every test program; then the real
# qor.exe under Wine in a virtual X server, against the native game (build/release).
set -euo pipefail
cd "$(dirname "$0")/../.."

bash tests/windows/package_test.sh build/windows/qor-windows-x64.zip build/windows/qor.exe

export WINEPREFIX="$PWD/build/windows/wine" WINEDEBUG=-all
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
# One Wine server for the whole run: each program then starts in a fraction of a second instead
# of booting the prefix's services again. (A server that already runs is kept.)
"$wineserver" -p || true
# The prefix's services start with the first program and live as long as the server; started
# here, they hold open no test's output, which ctest would wait for.
scripts/windows/wine.sh wineboot >/dev/null 2>&1

trap '"$wineserver" -k || true' EXIT
bash tests/replay_playthrough.sh "windows: qor-headless.exe" scripts/windows/wine.sh \
  build/windows/qor-headless.exe

ctest --preset windows -j "$(nproc)"
# The window's test ends this Wine server and runs one of its own in its virtual X server.
bash tests/windows/window_e2e_test.sh build/windows/qor.exe build/release/qor \
  build/release/qor-headless
