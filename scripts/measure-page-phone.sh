#!/usr/bin/env bash
# The page's start-up and play as a phone sees them: Lighthouse 12 (npm, pinned in
# scripts/lighthouse/package-lock.json) against the page served on 127.0.0.1 with Debian's
# Chromium, its default mobile audit, then the level's frames a second and longest tasks with
# Chromium's processor slowed 4x and whether a touch reaches the game in its own task, ROUNDS
# times (3 unless given), with their medians; Lighthouse's desktop audit once. Other page folders
# given after ROUNDS (an earlier build of the page, say) are measured in the same rounds, in turn
# with this build's, so that their figures compare under one load. Prints the load average before
# and after: on a shared machine the simulated figures stretch with it.
# bash scripts/measure-page-phone.sh [ROUNDS [OTHER_PAGE_FOLDER...]]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh browser
bash scripts/build-web.sh >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
(cd scripts/lighthouse && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
CHROME_PATH="${CHROME_PATH:-/usr/bin/chromium}" node scripts/lighthouse/measure_phone.mjs "${1:-3}" \
  build/web "${@:2}"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
