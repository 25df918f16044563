#!/usr/bin/env bash
# Times the README's test command as a fresh machine runs it: a clean clone of HEAD, an empty
# cache of cross-built libraries and no ccache, so every library and build is made from nothing.
# (The packages are installed first and not timed: their download speed is the mirror's.)
#   scripts/time-test-command.sh [STAGE...]   prints the wall time, the processor time and the
#                                             load average at the start and the end
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh native browser windows
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
git clone -q . "$scratch/clone"
mkdir "$scratch/cross-cache"

echo "time-test-command: $(git rev-parse --short HEAD), load average $(cut -d' ' -f1-3 /proc/loadavg)"
started=$SECONDS
QOR_CROSS_CACHE="$scratch/cross-cache" CCACHE_DISABLE=1 \
  /usr/bin/time -f 'time-test-command: processor %U s user, %S s system' \
  bash "$scratch/clone/scripts/test.sh" "$@"
elapsed=$((SECONDS - started))
echo "time-test-command: wall $((elapsed / 60)) min $((elapsed % 60)) s on $(nproc) cores," \
  "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
