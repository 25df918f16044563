#!/usr/bin/env bash
# Renders the screenshot set into docs/screens/ with the headless driver, one script per picture
# (scripts/screens/*.txt). Usage: scripts/screenshots.sh [path/to/qor-headless]
set -euo pipefail
cd "$(dirname "$0")/.."

driver="${1:-build/release/qor-headless}"
if [[ ! -x "$driver" ]]; then
  echo "no headless driver at $driver; build it first (cmake --build --preset release)" >&2
  exit 1
fi

mkdir -p docs/screens
save_dir="$(mktemp -d)"
trap 'rm -rf "$save_dir"' EXIT

for script in scripts/screens/*.txt; do
  # A fresh, empty save folder for every picture, so no earlier run's save shows.
  rm -f "$save_dir"/*
  { echo "savedir $save_dir"; cat "$script"; } | "$driver" -
  echo "$(basename "$script" .txt)"
done
