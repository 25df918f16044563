#!/usr/bin/env bash
# Builds the game for 64-bit Windows on this Debian machine and packs it as one zip,
# build/windows/qor-windows-x64.zip: qor.exe, the font's licence and a short read-me, with its
# checksum in build/windows/SHA256SUMS.
# The game, the headless driver and the tests are cross-compiled with mingw-w64 into
# build/windows/ (preset "windows"); the test command runs the tests under Wine afterwards
# (scripts/windows/test.sh). The libraries come from scripts/windows/libraries.sh, built once per
# machine; the tools that run during the build (the picture packer) come from the native release
# build, build/release.
# bash scripts/build-windows.sh [TARGET...]   (default: the whole Windows build, tests included)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh native windows

QOR_WINDOWS_LIBS="$(bash scripts/windows/libraries.sh)"
export QOR_WINDOWS_LIBS

# The build machine's own tools, and the native game the Windows one is compared with.
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target pack_sprites qor

source scripts/lib/toolchain-cache.sh
forgetStaleToolchainCache build/windows cmake/mingw-w64-x86_64.cmake
cmake --preset windows -DQOR_WINDOWS_LIBS="$QOR_WINDOWS_LIBS" >/dev/null
# Everything, or only the targets named (scripts/check-reproducible.sh builds qor alone).
cmake --build --preset windows -j "$(nproc)" --target "${@:-all}"

# The zip: the game (it needs no DLL), the font's licence, the read-me with Windows line ends and
# a byte-order mark, so every Notepad reads its Chinese as UTF-8.
package=build/windows/package
rm -rf "$package" build/windows/qor-windows-x64.zip
mkdir -p "$package"
cp build/windows/qor.exe "$package/"
{ printf '\357\273\277'; sed 's/$/\r/' scripts/windows/readme.txt; } >"$package/README.txt"
# The face the game carries: its copyright and licence, as every copy of the game ships them.
sed 's/$/\r/' tools/face/OFL.txt >"$package/FONT-LICENSE.txt"
# The same zip from the same commit: its members in a fixed order, each with the same mode and
# the commit's time (zip writes local time, so in UTC), and no extra fields (-X: owners, times).
. scripts/lib/source-date-epoch.sh
chmod 644 "$package"/*
touch -d "@$SOURCE_DATE_EPOCH" "$package"/*
(cd "$package" && TZ=UTC zip -q -X -9 ../qor-windows-x64.zip FONT-LICENSE.txt README.txt qor.exe)
(cd build/windows && sha256sum qor-windows-x64.zip >SHA256SUMS)
echo "build-windows: build/windows/qor-windows-x64.zip ($(wc -c <build/windows/qor-windows-x64.zip) bytes)"
