#!/usr/bin/env bash
# Builds the release preset and replays the recorded play-through with its driver: the output
# must equal the recorded one that the sanitizer build's test checks, frame hashes included.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release
cmake --build --preset release -j "$(nproc)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
sed 's#\$DIR#'"$scratch"'#g' tests/fixtures/playthrough.txt >"$scratch/playthrough.txt"
build/release/qor-headless "$scratch/playthrough.txt" >"$scratch/playthrough.out"
if ! cmp -s tests/fixtures/playthrough.expected "$scratch/playthrough.out"; then
  diff -u tests/fixtures/playthrough.expected "$scratch/playthrough.out" | head -40 >&2 || true
  echo "check-determinism: the release build differs from the recorded play-through" >&2
  exit 1
fi
echo "check-determinism: the release build replays the play-through exactly"
