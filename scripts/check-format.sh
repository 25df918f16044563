#!/usr/bin/env bash
# Checks that every C++ source of the repository is formatted as .clang-format says, with
# clang-format 14 (the version Debian 12 ships; another version formats some lines differently).
# Prints the files that differ and fails; `clang-format-14 -i FILE` formats one in place.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter="$(command -v clang-format-14 || true)"
if [ -z "$formatter" ]; then
  echo "check-format: clang-format-14 is missing; run scripts/install-deps.sh" >&2
  exit 1
fi

mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
# One run over all files; each line it reports starts with the file's name.
report="$("$formatter" --style=file --dry-run --Werror "${sources[@]}" 2>&1 || true)"
mapfile -t unformatted < <(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
if [ -n "$report" ]; then
  echo "check-format: not formatted with .clang-format (clang-format-14 -i FILE):" >&2
  printf '  %s\n' "${unformatted[@]:-$report}" >&2
  exit 1
fi
echo "check-format: ${#sources[@]} C++ files formatted"
