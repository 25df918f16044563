# The browser build: the page's entry over the core library, and the headless driver run under
# node. The page itself (platform/web/index.html, page.js and sound_worklet.js) goes beside the
# entry's .js and .wasm.

set(QOR_WEB_OUTPUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page is put together")

# The tools read and write the machine's files under node.
foreach(tool pack_sprites qor-headless)
  if(TARGET ${tool})
    target_link_options(${tool} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
  endif()
endforeach()

# The same driver for a page, so that the frame's cost can be timed in the browser the players
# use: a measurement page (tests/web/measure_frame_chromium.mjs) writes a script into its memory
# and runs it. It stays beside the node driver and is never part of the page; only
# scripts/measure-web.sh builds it.
add_executable(qor-headless-page EXCLUDE_FROM_ALL ${QOR_HEADLESS_SOURCES})
target_link_libraries(qor-headless-page PRIVATE qorcore)
target_link_options(qor-headless-page PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
                    -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=[FS,callMain])

# The calls platform/web/page.js makes into the game.
set(QOR_PAGE_CALLS
  _main _qorKeyDown _qorKeyUp _qorKeyTaken _qorTouchKeyDown _qorTouchKeyUp _qorPointerDown _qorPointerUp _qorPointerMove _qorFocusLost
  _qorFullscreenChanged _qorPageResized _qorAnimationFrame _qorCanvasRgba _qorPlacement
  _qorQuitRequested _qorField _qorPadReading _qorReadPad _qorPadUnplugged _qorSoundRate
  _qorMixSound _qorSoundInWorklet _qorTakeWorkletCues _qorSaveChangedElsewhere _qorSave _qorInEnglish _qorCanvasWidth _qorCanvasHeight _qorSavePath _qorOptionsPath _qorPageKeys _qorVersion
  _qorScreenName _qorLargestRecording _qorReplayTextBuffer _qorStartReplay _qorReplayWords
  _qorReplayLine _qorReplayCutLine _qorReplayFrame _qorReplayKey _qorReplayState _qorReplayHash
  _qorLeaveReplay _qorReplaying _qorSessionCheck _qorSessionComplete _qorDecodeNextPicture)
list(JOIN QOR_PAGE_CALLS "," QOR_PAGE_CALL_LIST)

add_library(qorpage STATIC ${CMAKE_SOURCE_DIR}/platform/web/page.cpp ${CMAKE_SOURCE_DIR}/platform/web/page_keys.cpp
            ${CMAKE_SOURCE_DIR}/platform/web/page_pad.cpp ${CMAKE_SOURCE_DIR}/platform/web/page_replay.cpp
            ${CMAKE_SOURCE_DIR}/platform/web/page_session.cpp
            ${CMAKE_SOURCE_DIR}/platform/web/page_sound.cpp
            ${CMAKE_SOURCE_DIR}/platform/web/stretch_mix.cpp)
target_link_libraries(qorpage PUBLIC qorcore)

add_executable(qor-web ${CMAKE_SOURCE_DIR}/platform/web/main.cpp)
set_target_properties(qor-web PROPERTIES OUTPUT_NAME qor RUNTIME_OUTPUT_DIRECTORY ${QOR_WEB_OUTPUT})
target_link_libraries(qor-web PRIVATE qorpage)
# The memory starts at twice what the game holds once it plays (19 MiB): growing it on the way
# moves every view of it and stalls the start-up's tasks.
target_link_options(qor-web PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
                    -sINITIAL_MEMORY=33554432 -sEXPORTED_FUNCTIONS=[${QOR_PAGE_CALL_LIST}]
                    -sEXPORTED_RUNTIME_METHODS=[FS,ccall])

# The sound worklet's mixer: the game's mixer alone, a WebAssembly module with no JavaScript of
# emscripten's (its one import, a setjmp helper, is never called), which the page compiles and
# hands to the worklet.
add_executable(qor-sound-worklet ${CMAKE_SOURCE_DIR}/platform/web/worklet_sound.cpp)
set_target_properties(qor-sound-worklet PROPERTIES OUTPUT_NAME qor_sound SUFFIX .wasm
                      RUNTIME_OUTPUT_DIRECTORY ${QOR_WEB_OUTPUT})
target_link_libraries(qor-sound-worklet PRIVATE qorpage)
set(QOR_WORKLET_CALLS _qorWorkletCueList _qorWorkletCueListLength _qorWorkletTakeCues
    _qorWorkletMix _qorWorkletReset)
list(JOIN QOR_WORKLET_CALLS "," QOR_WORKLET_CALL_LIST)
# A megabyte of memory and 64 KiB of stack hold its state (about 100 KiB) many times over.
target_link_options(qor-sound-worklet PRIVATE --no-entry -sSTANDALONE_WASM
                    -sINITIAL_MEMORY=1048576
                    -sTOTAL_STACK=65536 -sEXPORTED_FUNCTIONS=[${QOR_WORKLET_CALL_LIST}])

# The page's own files and icons are copied beside the game; then the service worker is written
# with their version and every file is packed (platform/web/finish-page.mjs).
find_program(QOR_NODE node REQUIRED)
set(QOR_PAGE_SOURCES)
set(QOR_PAGE_COPIES)
foreach(file index.html page.js touch.js replay.js sound_worklet.js qor.webmanifest)
  list(APPEND QOR_PAGE_SOURCES ${CMAKE_SOURCE_DIR}/platform/web/${file})
  list(APPEND QOR_PAGE_COPIES COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/platform/web/${file}
       ${QOR_WEB_OUTPUT}/${file})
endforeach()
set(QOR_PAGE_ICONS)
foreach(size 16 32 48 64 128 256)
  list(APPEND QOR_PAGE_ICONS ${CMAKE_SOURCE_DIR}/assets/icon/qor-${size}.png)
endforeach()
list(APPEND QOR_PAGE_ICONS ${CMAKE_SOURCE_DIR}/assets/icon/qor.svg)
add_custom_command(
  OUTPUT ${QOR_WEB_OUTPUT}/sw.js
  ${QOR_PAGE_COPIES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QOR_WEB_OUTPUT}/icons
  COMMAND ${CMAKE_COMMAND} -E copy ${QOR_PAGE_ICONS} ${QOR_WEB_OUTPUT}/icons/
  COMMAND ${QOR_NODE} ${CMAKE_SOURCE_DIR}/platform/web/finish-page.mjs ${CMAKE_SOURCE_DIR}/platform/web
          ${QOR_WEB_OUTPUT}
  DEPENDS qor-web qor-sound-worklet ${QOR_PAGE_SOURCES} ${QOR_PAGE_ICONS} ${CMAKE_SOURCE_DIR}/platform/web/sw.js
          ${CMAKE_SOURCE_DIR}/platform/web/finish-page.mjs
  VERBATIM)
add_custom_target(qor-page ALL DEPENDS ${QOR_WEB_OUTPUT}/sw.js)
