#!/usr/bin/env bash
# Start-up time of the headless driver: process start to the first drawn frame (the title,
# with text) and exit. Runs each given driver in turn, RUNS times, and prints each one's
# median wall-clock time. Usage: bench/startup.sh [RUNS] DRIVER...
set -euo pipefail

runs=50
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  runs="$1"
  shift
fi
if [[ $# -eq 0 ]]; then
  echo "usage: $0 [RUNS] path/to/qor-headless..." >&2
  exit 2
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
printf 'frame 0.016\n' >"$scratch/first_frame.txt"

# Alternating the drivers run by run spreads the machine's noise over all of them alike.
for ((run = 0; run < runs; ++run)); do
  for ((d = 1; d <= $#; ++d)); do
    driver="${!d}"
    start=$(date +%s%N)
    "$driver" "$scratch/first_frame.txt" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000)) >>"$scratch/times_$d"
  done
done

for ((d = 1; d <= $#; ++d)); do
  median=$(sort -n "$scratch/times_$d" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  printf '%s: median %d.%03d ms over %d runs\n' "${!d}" $((median / 1000)) $((median % 1000)) "$runs"
done
