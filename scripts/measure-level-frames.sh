#!/usr/bin/env bash
# What each level frame of level_frames_bench costs in whole-canvas fills: the median processor
# time of each frame over the median of one fill of the canvas with one colour, from REPS
# repetitions (default 15) of every benchmark run in random order in one sitting, so the
# machine's noise falls on all of them alike. Builds and runs the release preset's benchmark, or
# runs the benchmark program given (another build's, to compare).
# Usage: scripts/measure-level-frames.sh [REPS] [path/to/level_frames_bench]
set -euo pipefail
cd "$(dirname "$0")/.."

reps=${1:-15}
bench=${2:-}
if [[ -z "$bench" ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j 2 --target level_frames_bench >/dev/null
  bench=build/release/bench/level_frames_bench
fi
echo "$bench, load average $(cut -d' ' -f1-3 /proc/loadavg)"
"$bench" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
  --benchmark_format=json 2>/dev/null |
  python3 -c '
import json, sys
medians = {run["run_name"]: run["cpu_time"] for run in json.load(sys.stdin)["benchmarks"]
           if run.get("aggregate_name") == "median"}
fill = medians.pop("BM_Floor")
label = "one whole-canvas fill"
print(f"{label:<28} {fill / 1000:7.1f} us")
for name, cpu in sorted(medians.items(), key=lambda item: -item[1]):
    print(f"{name[3:]:<28} {cpu / 1000:7.1f} us = {cpu / fill:5.1f} fills")
'
