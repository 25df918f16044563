#!/usr/bin/env bash
# The browser build against the native one: builds the page and the driver for the browser, then
#  1. the driver under node replays the recorded play-through with the native output, frame
#     hashes included;
#  2. the page server answers malformed and hostile addresses and keeps serving, and sends packed
#     copies only when they are accepted and current; it starts from folders named with a space,
#     in Chinese and through a link, and a mistake at its start is one line; random requests
#     (tests/web/serve_fuzz.mjs) get only answers it may give and nothing outside its folder;
#  3. in headless Chromium the page's title frame is the native driver's to the pixel, Space
#     starts level 1, a drag raises and turns the sights, Esc saves and a reload reads it back;
#     the sound plays through the worklet (or scheduled chunks where there is none), the
#     loading line and every failure's message show, the canvas fits phones, two tabs keep
#     one save, the settings outlive C however the page ends, and so do options set by keys on
#     the options screen, a second visit starts offline, and
#     a browser in English is offered the game in English (the native driver's English title).
#     QOR_WEB_SCREENSHOTS names a folder to keep the page's screenshots in;
#  4. open pages keep running their own version's files while the next version installs and
#     takes over, until they reload;
#  5. on emulated phones and tablets, by touch alone: the controls fit beside the canvas, a touch
#     session recorded by the page replays natively to the same last frame, fingers aim, drag
#     and fire together, and a run is played through both levels to the ending and quit
#     (tests/web/touch_bot.mjs plays it);
#  6. recordings in the page: a native recording plays to the native driver's last frame, seeks
#     and steps land on straight play's frames, files that are no recording are refused in both
#     languages with the game and its save untouched, and the page's session saved as a file
#     replays natively to the page's frame.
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
english_title_hash="$(printf 'savedir %s\nlanguage en\nhash\n' "$scratch/save" | "$native_driver" - |
  sed -n 's/^hash=//p')"
node tests/web/serve_test.mjs
node tests/web/serve_start_test.mjs
node tests/web/serve_fuzz.mjs
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
# The version the native build worked out from this tree, which the page must show.
QOR_EXPECTED_VERSION="$(cat "$(dirname "$native_driver")/generated/version.txt")" \
  node tests/web/browser_test.mjs build/web "$title_hash" "$english_title_hash" ${QOR_WEB_SCREENSHOTS:+"$QOR_WEB_SCREENSHOTS"}
node tests/web/versions_test.mjs build/web
node tests/web/touch_test.mjs build/web "$native_driver" ${QOR_WEB_SCREENSHOTS:+"$QOR_WEB_SCREENSHOTS"}
node tests/web/replay_test.mjs build/web "$native_driver" ${QOR_WEB_SCREENSHOTS:+"$QOR_WEB_SCREENSHOTS"}
echo "test-web: the page plays in headless Chromium, by touch too, and plays recordings"
