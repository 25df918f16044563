# Cross-compiling for 64-bit Windows with Debian's mingw-w64. The posix flavour of the compiler
# is the one whose C++ library has std::thread and std::condition_variable (GoogleTest needs
# them). Libraries are found only under the mingw root and the folders of QOR_WINDOWS_LIBS.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QOR_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QOR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QOR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QOR_MINGW}-windres)

# The prefixes the Windows builds of SDL2, FreeType, libpng and GoogleTest were installed into
# (scripts/windows/libraries.sh), separated by ';'.
set(QOR_WINDOWS_LIBS "$ENV{QOR_WINDOWS_LIBS}" CACHE STRING "Prefixes of the Windows libraries")
set(CMAKE_FIND_ROOT_PATH /usr/${QOR_MINGW} ${QOR_WINDOWS_LIBS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config answers for the Windows libraries only, with what a static link needs.
set(QOR_PKG_CONFIG_PATH /usr/${QOR_MINGW}/lib/pkgconfig)
foreach(prefix IN LISTS QOR_WINDOWS_LIBS)
  list(APPEND QOR_PKG_CONFIG_PATH ${prefix}/lib/pkgconfig)
endforeach()
list(JOIN QOR_PKG_CONFIG_PATH ":" QOR_PKG_CONFIG_LIBDIR)
set(ENV{PKG_CONFIG_LIBDIR} "${QOR_PKG_CONFIG_LIBDIR}")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_ARGN --static)

# The C and C++ run-times and winpthreads go into the executable, so it needs no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Debian's mingw zlib comes as a DLL import library and a static one; the static one, so no
# zlib1.dll is needed.
set(ZLIB_LIBRARY /usr/${QOR_MINGW}/lib/libz.a CACHE FILEPATH "zlib for Windows, static")
set(ZLIB_INCLUDE_DIR /usr/${QOR_MINGW}/include CACHE PATH "zlib headers for Windows")
