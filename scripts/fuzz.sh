#!/usr/bin/env bash
# Builds the libFuzzer programs with clang and runs each for a bounded time from its seed inputs.
# Usage: scripts/fuzz.sh [SECONDS per target, default 30] [TARGET ...]
# Fails when a target finds a fault; the input that found it is left in build/fuzz/artifacts/
# and belongs in fuzz/regressions/<target>/ once the fault is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
shift || true
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then targets=(save sprite script recording text worklet_cues options page_replay); fi

if ! command -v clang++ > /dev/null; then
  echo "fuzz.sh: clang++ is missing; run scripts/install-deps.sh" >&2
  exit 1
fi

build=build/fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DQOR_FUZZ=ON -DQOR_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

failed=()
summary=()
for target in "${targets[@]}"; do
  # New inputs go to the build folder; the checked-in seeds and regressions are only read.
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  log="$build/fuzz_$target.log"
  mkdir -p "$corpus" "$artifacts"
  folders=("$corpus" "fuzz/corpus/$target")
  if [ -d "fuzz/regressions/$target" ]; then folders+=("fuzz/regressions/$target"); fi
  echo "== fuzz_$target for $seconds s"
  if "$build/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "${folders[@]}" > "$log" 2>&1; then
    status=ok
  else
    status=FAILED
    failed+=("$target")
    grep -E "ERROR|runtime error|fuzz target|Test unit written" "$log" >&2 || tail -20 "$log" >&2
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  coverage=$(grep -oE "cov: [0-9]+ ft: [0-9]+" "$log" | tail -1 || true)
  summary+=("$(printf '%-7s %-7s %10s runs  %s' "$target" "$status" "${runs:-?}" "$coverage")")
done

echo "== summary (logs in $build/fuzz_<target>.log)"
printf '%s\n' "${summary[@]}"
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz.sh: faults found by: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
