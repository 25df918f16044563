#!/usr/bin/env bash
# The sound figures of the README: every sound rendered on its own by the release build, and half
# a minute of each level as a player might hear it, written as WAV to FOLDER (default
# build/release/sounds) with its length, peak, RMS, BS.1770 integrated and momentary-max
# loudness, true peak and share of energy above 200 Hz; the aliased energy of the saw and the
# square; a spectrogram of each level's half minute (FOLDER/Level1Play.png, Level2Play.png);
# then the mixer's cost per 256-frame device buffer as the median of 10 runs, and its share of
# the buffer's 5.3 ms.
set -euo pipefail
cd "$(dirname "$0")/.."

folder=${1:-build/release/sounds}
cmake --preset release >/dev/null
cmake --build --preset release -j 2 --target qor-sounds mixer_bench >/dev/null
mkdir -p "$folder"
build/release/qor-sounds "$folder"
for level in Level1Play Level2Play; do
  sox "$folder/$level.wav" -n remix 1,2 spectrogram -x 1200 -y 513 -z 100 \
    -t "$level: half a minute of play, both channels summed" -c "scripts/sound-figures.sh" \
    -o "$folder/$level.png"
done
echo
build/release/bench/mixer_bench --benchmark_repetitions=10 --benchmark_format=json 2>/dev/null |
  python3 -c '
import json, sys
buffer_ns = 256 / 48000 * 1e9
for run in json.load(sys.stdin)["benchmarks"]:
    if run.get("aggregate_name") == "median":
        name, cpu = run["run_name"], run["cpu_time"]
        print(f"{name:<24} median {cpu / 1000:6.1f} us per buffer = {100 * cpu / buffer_ns:4.2f} % of 5.3 ms")
'
