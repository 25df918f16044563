#!/usr/bin/env bash
# The browser build against the native one: builds the page and the driver for the browser, then
#  1. the driver under node replays the recorded play-through with the native output, frame
#     hashes included;
#  2. in headless Chromium the page's title frame is the native driver's to the pixel, Space
#     starts level 1, a drag raises and turns the sights, Esc saves and a reload reads it back.
# The native driver is build/debug/qor-headless unless QOR_NATIVE_DRIVER names another.
set -euo pipefail
cd "$(dirname "$0")/.."

native_driver="${QOR_NATIVE_DRIVER:-build/debug/qor-headless}"
bash scripts/install-deps.sh browser
bash scripts/build-web.sh

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
bash tests/replay_playthrough.sh "test-web: the browser build's driver" \
  node --no-experimental-fetch build/web-cmake/qor-headless.js

mkdir "$scratch/save"
title_hash="$(printf 'savedir %s\nhash\n' "$scratch/save" | "$native_driver" - | sed -n 's/^hash=//p')"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/browser_test.mjs build/web "$title_hash"
echo "test-web: the page plays in headless Chromium"
