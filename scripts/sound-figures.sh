#!/usr/bin/env bash
# The sound figures of the README: every sound rendered on its own by the release build, written
# as WAV to FOLDER (default build/release/sounds) with its length, peak and loudness; then the
# mixer's cost per 512-frame buffer as the median of 10 runs, and its share of the buffer's
# 10.7 ms.
set -euo pipefail
cd "$(dirname "$0")/.."

folder=${1:-build/release/sounds}
cmake --preset release >/dev/null
cmake --build --preset release -j 2 --target qor-sounds mixer_bench >/dev/null
mkdir -p "$folder"
build/release/qor-sounds "$folder"
echo
build/release/bench/mixer_bench --benchmark_repetitions=10 --benchmark_format=json 2>/dev/null |
  python3 -c '
import json, sys
buffer_ns = 512 / 48000 * 1e9
for run in json.load(sys.stdin)["benchmarks"]:
    if run.get("aggregate_name") == "median":
        name, cpu = run["run_name"], run["cpu_time"]
        print(f"{name:<24} median {cpu / 1000:6.1f} us per buffer = {100 * cpu / buffer_ns:4.2f} % of 10.7 ms")
'
