#!/usr/bin/env bash
# Installs what the build needs, builds the game in the release preset and packs it as a Debian
# package into build/deb/ (its dependencies read off the linked libraries by dpkg-shlibdeps), with
# its checksum in build/deb/SHA256SUMS.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# The package's files and its members are dated at the commit's time, so it builds the same.
. scripts/lib/source-date-epoch.sh
cmake --preset release
cmake --build --preset release --target qor qor_docs -j "$(nproc)"
rm -f build/deb/qor_*.deb build/deb/SHA256SUMS
(cd build/release && cpack -G DEB)
(cd build/deb && sha256sum qor_*.deb >SHA256SUMS)
ls build/deb/qor_*.deb
