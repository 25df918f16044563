#!/usr/bin/env bash
# Replays the recorded play-through with a build's headless driver and fails unless its output is
# the recorded one byte for byte, frame hashes included.
# Usage: tests/replay_playthrough.sh NAME DRIVER [ARGUMENT...]  (NAME says which build, in messages)
set -euo pipefail
cd "$(dirname "$0")/.."
name=$1
shift

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
sed 's#\$DIR#'"$scratch"'#g' tests/fixtures/playthrough.txt >"$scratch/playthrough.txt"
"$@" "$scratch/playthrough.txt" >"$scratch/playthrough.out"
if ! cmp -s tests/fixtures/playthrough.expected "$scratch/playthrough.out"; then
  diff -u tests/fixtures/playthrough.expected "$scratch/playthrough.out" | head -40 >&2 || true
  echo "$name differs from the recorded play-through" >&2
  exit 1
fi
echo "$name replays the play-through exactly"
