# The game executable: the SDL2 window layer over the core library and its installation (its
# tests are registered in tests/CMakeLists.txt).
if(WIN32)
  # Linked into the executable, so qor.exe needs no SDL2.dll beside it. SDL2main supplies the
  # WinMain of a program without a console window; the tests keep their own main.
  find_package(SDL2 REQUIRED CONFIG)
  set(QOR_SDL SDL2::SDL2-static)
  # The game's sound and gamepads need these in the SDL2 that is linked in: WASAPI (DirectSound
  # where it is missing) and XInput controllers.
  set(QOR_SDL_CONFIG ${SDL2_INCLUDE_DIR}/SDL_config.h)
  foreach(feature SDL_AUDIO_DRIVER_WASAPI SDL_AUDIO_DRIVER_DSOUND SDL_JOYSTICK_XINPUT)
    file(STRINGS ${QOR_SDL_CONFIG} defined REGEX "^#define ${feature} 1$")
    if(NOT defined)
      message(FATAL_ERROR "${QOR_SDL_CONFIG} lacks ${feature}: rebuild SDL2 with it")
    endif()
  endforeach()
else()
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  set(QOR_SDL PkgConfig::SDL2)
endif()

# The window layer is a library of its own, so its tests drive the same code as the game.
file(GLOB QOR_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/sdl/*.cpp)
list(REMOVE_ITEM QOR_WINDOW_SOURCES ${CMAKE_SOURCE_DIR}/platform/sdl/main.cpp)
add_library(qorwindow STATIC ${QOR_WINDOW_SOURCES})
find_package(Threads REQUIRED)
target_link_libraries(qorwindow PUBLIC qorcore ${QOR_SDL} Threads::Threads)
# On X11 the window asks the server whether it offers direct rendering at all.
if(NOT WIN32)
  pkg_check_modules(X11 IMPORTED_TARGET x11)
  if(X11_FOUND)
    target_link_libraries(qorwindow PUBLIC PkgConfig::X11)
  endif()
endif()
add_executable(qor ${CMAKE_SOURCE_DIR}/platform/sdl/main.cpp)
target_link_libraries(qor PRIVATE qorwindow)

if(WIN32)
  set_target_properties(qor PROPERTIES WIN32_EXECUTABLE ON)
  target_link_libraries(qor PRIVATE SDL2::SDL2main)
  # Icon, version information and manifest, as Explorer and the file's properties show them.
  set(QOR_ICO ${CMAKE_SOURCE_DIR}/assets/icon/qor.ico)
  set(QOR_MANIFEST ${CMAKE_SOURCE_DIR}/platform/sdl/qor.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/platform/sdl/qor.rc.in ${CMAKE_BINARY_DIR}/generated/qor.rc
                 @ONLY)
  target_sources(qor PRIVATE ${CMAKE_BINARY_DIR}/generated/qor.rc)
  # The version information reads the version the build wrote (generated/version.h).
  target_include_directories(qor PRIVATE ${CMAKE_BINARY_DIR})
  add_dependencies(qor qor_version)
  set_property(SOURCE ${CMAKE_BINARY_DIR}/generated/qor.rc APPEND PROPERTY OBJECT_DEPENDS
               ${QOR_ICO} ${QOR_MANIFEST} ${CMAKE_BINARY_DIR}/generated/version.h)
  # The player's copy carries no symbols: a third smaller, and nothing a player needs.
  target_link_options(qor PRIVATE -s)
endif()

# The window's icon, packed into the executable like the game's pictures.
set(QOR_ICON ${CMAKE_SOURCE_DIR}/assets/icon/qor-256.png)
set(QOR_ICON_DATA ${CMAKE_BINARY_DIR}/generated/window_icon_data.cpp)
add_custom_command(
  OUTPUT ${QOR_ICON_DATA}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${QOR_PACKER} --table packedWindowIcon ${QOR_ICON_DATA} ${QOR_ICON} 256 256
  DEPENDS ${QOR_PACKER} ${QOR_ICON}
  COMMENT "Packing the window icon"
  VERBATIM)
target_sources(qorwindow PRIVATE ${QOR_ICON_DATA})

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)

# The yardsticks: the least SDL2 programs that show one frame (start-up), answer a key with a
# click (key to sound) and with a new picture (key to photon).
if(QOR_BUILD_BENCHMARKS)
  foreach(yardstick minimal_window key_to_sound key_to_photon)
    add_executable(${yardstick} ${CMAKE_SOURCE_DIR}/platform/sdl/yardsticks/${yardstick}.cpp)
    target_link_libraries(${yardstick} PRIVATE ${QOR_SDL})
  endforeach()
endif()
