#!/usr/bin/env bash
# Builds the release preset and replays the recorded play-through with its driver: the output
# must equal the recorded one that the sanitizer build's test checks, frame hashes included. Then,
# when the sanitizer build is there, a random soak run must end on the same state and frame in
# both builds.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release
# Only the two programs it runs: the rest of the release tree is not needed here.
cmake --build --preset release -j "$(nproc)" --target qor-headless qor-soak

bash tests/replay_playthrough.sh "check-determinism: the release build" build/release/qor-headless

debug_dir="${QOR_DEBUG_BUILD:-build/debug}"
if [[ -x "$debug_dir/qor-soak" ]]; then
  soak_run=(--seconds 40 --seed 8)  # a run that enters every screen
  debug_print="$("$debug_dir/qor-soak" "${soak_run[@]}" | grep '^fingerprint=')"
  release_print="$(build/release/qor-soak "${soak_run[@]}" | grep '^fingerprint=')"
  if [[ "$debug_print" != "$release_print" ]]; then
    echo "check-determinism: soak ${soak_run[*]} ends differently: $debug_dir $debug_print," \
      "release $release_print" >&2
    exit 1
  fi
  echo "check-determinism: a random soak run ends on the same state and frame in both builds"
fi
