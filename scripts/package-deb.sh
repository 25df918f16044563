#!/usr/bin/env bash
# Installs what the build needs, builds the game in the release preset and packs it as a Debian
# package into build/deb/ (its dependencies read off the linked libraries by dpkg-shlibdeps).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target qor qor_docs -j "$(nproc)"
rm -f build/deb/qor_*.deb
(cd build/release && cpack -G DEB)
ls build/deb/qor_*.deb
