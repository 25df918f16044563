# Sourced by the cross builds. A toolchain file's flags reach a build folder only when its CMake
# cache is made, so a cache older than the toolchain file is dropped and made again: otherwise a
# folder configured before a change of flags builds other bytes than a fresh clone does.
# forgetStaleToolchainCache BUILD_FOLDER TOOLCHAIN_FILE
forgetStaleToolchainCache() {
  local cache="$1/CMakeCache.txt"
  if [ -f "$cache" ] && [ "$2" -nt "$cache" ]; then rm -f "$cache"; fi
}
