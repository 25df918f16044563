# Fuzzing. The target bodies (fuzz/*_target.cpp) are a library in every build, replayed over the
# saved inputs by tests/fuzz_regressions_test.cpp. With -DQOR_FUZZ=ON (clang only) the whole
# tree is instrumented for libFuzzer and each body gets its fuzzing program, fuzz_<name>.

option(QOR_FUZZ "Instrument everything and build the libFuzzer programs (clang only)" OFF)
set(QOR_FUZZ_TARGETS save sprite script recording text worklet_cues options page_replay)

if(QOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QOR_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

add_library(qor_fuzz_targets STATIC
  fuzz/targets.cpp fuzz/save_target.cpp fuzz/sprite_target.cpp fuzz/script_target.cpp
  fuzz/recording_target.cpp fuzz/text_target.cpp fuzz/worklet_cues_target.cpp
  fuzz/options_target.cpp fuzz/page_replay_target.cpp
  platform/web/worklet_sound.cpp platform/web/stretch_mix.cpp platform/web/page_replay.cpp)
target_link_libraries(qor_fuzz_targets PUBLIC qorcore)

if(QOR_FUZZ)
  foreach(name ${QOR_FUZZ_TARGETS})
    add_executable(fuzz_${name} fuzz/entry.cpp)
    target_compile_definitions(fuzz_${name} PRIVATE QOR_FUZZ_TARGET="${name}")
    target_link_libraries(fuzz_${name} PRIVATE qor_fuzz_targets)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
