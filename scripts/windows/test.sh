#!/usr/bin/env bash
# Runs the Windows build's tests under Wine (after scripts/build-windows.sh): every test program,
# and the play-through replayed by qor-headless.exe, whose output must be byte for byte the
# recorded one of the native builds.
set -euo pipefail
cd "$(dirname "$0")/../.."

export WINEPREFIX="$PWD/build/windows/wine" WINEDEBUG=-all
wineserver="$(command -v wineserver || echo /usr/lib/wine/wineserver)"
# One Wine server for the whole run: each program then starts in a fraction of a second instead
# of booting the prefix's services again. (A server that already runs is kept.)
"$wineserver" -p || true

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"; "$wineserver" -k || true' EXIT
sed 's#\$DIR#'"$scratch"'#g' tests/fixtures/playthrough.txt >"$scratch/playthrough.txt"
scripts/windows/wine.sh build/windows/qor-headless.exe "$scratch/playthrough.txt" \
  >"$scratch/playthrough.out"
if ! cmp -s tests/fixtures/playthrough.expected "$scratch/playthrough.out"; then
  diff -u tests/fixtures/playthrough.expected "$scratch/playthrough.out" | head -40 >&2 || true
  echo "windows: qor-headless.exe differs from the recorded play-through" >&2
  exit 1
fi
echo "windows: qor-headless.exe replays the play-through exactly"

ctest --preset windows -j "$(nproc)"
