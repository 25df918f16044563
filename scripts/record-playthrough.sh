#!/usr/bin/env bash
# Records the play-through again after a change of the rules or the drawing: the script with
# qor-record-playthrough, then its expected output with the driver. Review the diff and the
# pictures before committing the two fixture files.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release
cmake --build --preset release -j "$(nproc)" --target qor-record-playthrough qor-headless

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/recording" "$scratch/replay"
build/release/qor-record-playthrough tests/fixtures/playthrough.txt "$scratch/recording" >/dev/null
sed 's#\$DIR#'"$scratch/replay"'#g' tests/fixtures/playthrough.txt >"$scratch/playthrough.txt"
build/release/qor-headless "$scratch/playthrough.txt" >tests/fixtures/playthrough.expected
echo "record-playthrough: tests/fixtures/playthrough.txt and playthrough.expected written"
