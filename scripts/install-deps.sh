#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing the game need.
set -euo pipefail

# fonts-noto-cjk and python3-fonttools are needed by the build only: it cuts the game's face
# from the full one. The program itself needs no installed font. python3-munkres stands in for
# the much larger python3-scipy (with numpy, pythran and the Boost headers) that fontTools would
# otherwise pull in for a part the build does not use.
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libfreetype-dev libpng-dev fonts-noto-cjk python3-fonttools python3-munkres
  libgtest-dev libbenchmark-dev libcairo2-dev clang libclang-rt-14-dev
  xvfb xdotool x11-utils lintian
  emscripten dpkg-dev chromium
)
# The page's tests are driven from node with a package from npm; a machine whose node came from
# elsewhere has its own npm.
command -v npm >/dev/null || packages+=(npm)

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

export DEBIAN_FRONTEND=noninteractive
sudo_if_needed apt-get -o DPkg::Lock::Timeout=600 update
sudo_if_needed apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${packages[@]}"
