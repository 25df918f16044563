# Building for the browser with Debian's emscripten. Libraries are found only in emscripten's own
# root and in QOR_WEB_LIBS, the prefixes that scripts/cross/web-libraries.sh built them into,
# separated by ';'.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(QOR_WEB_LIBS "$ENV{QOR_WEB_LIBS}" CACHE STRING "Prefixes of the browser builds of the libraries")
list(APPEND CMAKE_FIND_ROOT_PATH ${QOR_WEB_LIBS})
set(QOR_PKG_CONFIG_PATH)
foreach(prefix IN LISTS QOR_WEB_LIBS)
  list(APPEND QOR_PKG_CONFIG_PATH ${prefix}/lib/pkgconfig)
endforeach()
list(JOIN QOR_PKG_CONFIG_PATH ":" QOR_PKG_CONFIG_LIBDIR)
set(ENV{PKG_CONFIG_LIBDIR} "${QOR_PKG_CONFIG_LIBDIR}")
set(ENV{PKG_CONFIG_PATH} "")

# Build-time tools (the picture packer) are built for the browser too and run under the
# machine's node, reading and writing the real files. Its fetch is experimental and unused.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)

# Every browser the game targets runs 128-bit vector instructions; the pixel loops vectorise with
# them as they do natively.
# Their float-to-integer conversions saturate in one instruction, where without it each of the
# drawing code's many conversions is a range check and a branch around the trapping one.
# Bulk memory makes every copy and fill of the C library one instruction that the engine runs at
# its own speed in whichever tier the code is (a page under a debugger or just loaded runs the
# baseline tier), where otherwise the large copies call out to JavaScript.
string(APPEND CMAKE_C_FLAGS_INIT " -msimd128 -mnontrapping-fptoint -mbulk-memory")
string(APPEND CMAKE_CXX_FLAGS_INIT " -msimd128 -mnontrapping-fptoint -mbulk-memory")
