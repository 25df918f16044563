#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing the game need, by group:
#   install-deps.sh [play] [native] [measure] [web] [browser] [windows] [reproducible]
#   play     building and playing the native game (scripts/play.sh), nothing more
#   native   play, and the game's tests, benchmarks, fuzzers, measurements and package (the
#            default with no group)
#   web      building the page for the browser (scripts/build-web.sh)
#   browser  the page's build and headless Chromium to drive it (scripts/test-web.sh)
#   windows  the Windows build and its tests under Wine (scripts/build-windows.sh, with native)
#   reproducible  diffoscope, to show why two builds of one commit differ
#            (scripts/check-reproducible.sh, only when they do)
#   measure  native, and a sound server with a sink of nothing, its recorder and XTest for the
#            key-to-sound and key-to-photon figures (scripts/measure-latency.sh), and perf for
#            the native side of scripts/profile-web.sh
# So playing the game installs no test tools and no browser toolchain, and the test command names
# every group.
# Packages already installed are not asked for again, so a warm machine needs no network.
set -euo pipefail

# fonts-noto-cjk and python3-fonttools are needed by the build only: it cuts the game's face
# from the full one. The program itself needs no installed font. python3-munkres stands in for
# the much larger python3-scipy (with numpy, pythran and the Boost headers) that fontTools would
# otherwise pull in for a part the build does not use.
face=(fonts-noto-cjk python3-fonttools python3-munkres)
# The build configures its tests and benchmarks too, so their small libraries come with play.
play=(
  build-essential cmake pkg-config "${face[@]}"
  libsdl2-dev libfreetype-dev libpng-dev libgtest-dev libbenchmark-dev
)
native=(
  "${play[@]}"
  libcairo2-dev clang libclang-rt-14-dev  # a comparison renderer in the benchmarks; the fuzzers
  clang-format-14                         # the format check of the test command's native stage
  xvfb xdotool x11-utils lintian          # the window's tests without a display; the package
  bc time  # the measuring scripts' arithmetic and processor times
  sox  # the spectrogram of the sound figures
  pulseaudio pulseaudio-utils  # a sound server of the window's test's own, stopped mid-play
  strace  # the save's test sees the folder synced after each rename
)
# The latency figures, native and in the page: a sound server of the script's own, parec to record
# its sink, and XTest for the probe that presses the keys (built by the release build when its
# headers are there). Not needed by the test command.
measure=("${native[@]}" pulseaudio pulseaudio-utils libxtst-dev linux-perf)
# The libraries the page links are built from Debian's sources (scripts/cross/), which takes
# dpkg-dev.
web=(emscripten cmake make pkg-config dpkg-dev "${face[@]}")
browser=("${web[@]}" chromium)
# The Windows build: mingw-w64 (its posix flavour has std::thread), zlib for it, Ninja for the
# libraries built from Debian's sources (scripts/cross/, which takes dpkg-dev), Wine and zip.
windows=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev ninja-build dpkg-dev wine64 zip)
# The Windows build cross-builds these libraries from Debian's sources at the installed versions;
# an image's older copy may no longer have its source on the mirror, so they are brought to the
# mirror's candidate whenever the windows group is installed.
windows_mirrored=(libsdl2-dev libfreetype-dev libpng-dev)
# Why two builds of one commit differ, when they do (scripts/check-reproducible.sh installs it
# only then): the minimal diffoscope, without the hundreds of megabytes of its optional tools.
reproducible=(diffoscope-minimal)
# The page's tests are driven from node with a package from npm; a machine whose node came from
# elsewhere has its own npm.
command -v npm >/dev/null || browser+=(npm)

packages=()
upgraded=()
[ "$#" -gt 0 ] || set -- native
for group in "$@"; do
  case "$group" in
    play) packages+=("${play[@]}") ;;
    native) packages+=("${native[@]}") ;;
    measure) packages+=("${measure[@]}") ;;
    web) packages+=("${web[@]}") ;;
    browser) packages+=("${browser[@]}") ;;
    windows) packages+=("${windows[@]}" "${windows_mirrored[@]}") upgraded=("${windows_mirrored[@]}") ;;
    reproducible) packages+=("${reproducible[@]}") ;;
    *)
      echo "install-deps.sh: unknown group '$group' (play, native, measure, web, browser, windows, reproducible)" >&2
      exit 2
      ;;
  esac
done

missing=()
for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f '${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' \
    || missing+=("$package")
done
# An installed package behind the candidate of the lists already on the machine; after the update
# below, apt-get install brings each of them to the fresh candidate.
behind() {
  local installed candidate
  read -r installed candidate < <(apt-cache policy "$1" 2>/dev/null |
    awk '/Installed:/ { i = $2 } /Candidate:/ { c = $2 } END { print i, c }')
  [ "$installed" != "(none)" ] && [ "$candidate" != "(none)" ] &&
    dpkg --compare-versions "$installed" lt "$candidate"
}
for package in "${upgraded[@]}"; do
  behind "$package" && missing+=("$package")
done
[ "${#missing[@]}" -gt 0 ] || exit 0

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

export DEBIAN_FRONTEND=noninteractive
sudo_if_needed apt-get -o DPkg::Lock::Timeout=600 update
sudo_if_needed apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends \
  $(printf '%s\n' "${missing[@]}" "${upgraded[@]}" | sort -u)
