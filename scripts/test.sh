#!/usr/bin/env bash
# Installs what the build needs, builds the sanitizer (debug) preset and runs every test; then
# checks that the release build replays the recorded play-through exactly, that the browser build
# plays as the native one (scripts/test-web.sh), builds the Debian package and tests it installed,
# builds the Windows zip and runs its tests under Wine (scripts/windows/test.sh), and runs each
# fuzz target for a short bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh native browser windows
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
bash scripts/check-determinism.sh
bash scripts/test-web.sh
bash scripts/package-deb.sh
# Installing the package and playing it as another user needs root.
if [ "$(id -u)" -eq 0 ]; then root=(); else root=(sudo); fi
"${root[@]}" bash tests/deb_install_test.sh build/deb/qor_*.deb
bash scripts/build-windows.sh
bash scripts/windows/test.sh
bash scripts/fuzz.sh 20
