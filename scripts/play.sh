#!/usr/bin/env bash
# Installs what the game needs, builds the release preset and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target qor -j "$(nproc)"
exec build/release/qor
