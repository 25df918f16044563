#!/usr/bin/env bash
# Installs what building and playing the game needs (install-deps.sh play), builds the game and
# the headless driver (build/release/qor, build/release/qor-headless) and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh play
cmake --preset release
cmake --build --preset release --target qor qor-headless -j "$(nproc)"
exec build/release/qor
