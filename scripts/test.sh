#!/usr/bin/env bash
# The test command. With no argument it runs every stage below in order, as CI does; with stage
# names it runs only those, in the order given (a fast path: `scripts/test.sh native`). Each stage
# installs the package groups it needs first (scripts/install-deps.sh), so it also runs alone on
# a fresh machine.
#   native       the C++ format check, then the sanitizer (debug) build and every test of ctest
#   determinism  the release build replays the recorded play-through exactly; a soak run ends the
#                same in both builds (scripts/check-determinism.sh)
#   web          the browser build plays as the native one (scripts/test-web.sh); a clean clone
#                builds every file of the page to the same bytes (scripts/check-reproducible.sh)
#   deb          the Debian package is built, installed and played as another user; a clean
#                clone builds qor and the package to the same bytes
#   windows      the Windows zip is built and tested under Wine (scripts/windows/test.sh); a
#                clean clone builds qor.exe and the zip to the same bytes
#   fuzz         each fuzz target for a short bounded time (scripts/fuzz.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

kStages=(native determinism web deb windows fuzz)

stage_native() {
  bash scripts/install-deps.sh native
  bash scripts/check-format.sh
  cmake --preset debug
  cmake --build --preset debug -j "$(nproc)"
  ctest --preset debug -j "$(nproc)"
}

stage_determinism() {
  bash scripts/install-deps.sh native
  bash scripts/check-determinism.sh
}

# The page's title frame is compared with the native sanitizer build's driver.
stage_web() {
  bash scripts/install-deps.sh native browser
  cmake --preset debug
  cmake --build --preset debug -j "$(nproc)" --target qor-headless
  bash scripts/test-web.sh
  bash scripts/check-reproducible.sh --against-this-tree web
}

stage_deb() {
  bash scripts/install-deps.sh native
  bash scripts/package-deb.sh
  # Installing the package and playing it as another user needs root.
  if [ "$(id -u)" -eq 0 ]; then root=(); else root=(sudo); fi
  "${root[@]}" bash tests/deb_install_test.sh build/deb/qor_*.deb
  bash scripts/check-reproducible.sh --against-this-tree deb
}

stage_windows() {
  bash scripts/install-deps.sh native windows
  bash scripts/build-windows.sh
  bash scripts/windows/test.sh
  bash scripts/check-reproducible.sh --against-this-tree windows
}

stage_fuzz() {
  bash scripts/install-deps.sh native
  bash scripts/fuzz.sh 20
}

usage() {
  echo "usage: scripts/test.sh [STAGE...]   stages: ${kStages[*]}" >&2
  exit 2
}

stages=("$@")
[ "${#stages[@]}" -gt 0 ] || stages=("${kStages[@]}")
for stage in "${stages[@]}"; do
  [[ " ${kStages[*]} " == *" $stage "* ]] || usage
done

summary=()
current=""
report() {
  local status=$?
  if [ -n "$current" ]; then
    summary+=("$(printf '%-12s FAILED after %d s' "$current" "$((SECONDS - started))")")
  fi
  if [ "${#summary[@]}" -gt 0 ]; then
    echo "==== test.sh: wall time per stage"
    printf '  %s\n' "${summary[@]}"
  fi
  return "$status"
}
trap report EXIT

for stage in "${stages[@]}"; do
  echo
  echo "==== test.sh: stage $stage"
  current="$stage"
  started=$SECONDS
  "stage_$stage"
  summary+=("$(printf '%-12s passed in %d s' "$stage" "$((SECONDS - started))")")
  echo "==== test.sh: stage $stage passed in $((SECONDS - started)) s"
  current=""
done
