# The soak run: qor-soak plays the game with random input and checks the state after every frame.
add_library(qor_soak_checks STATIC ${CMAKE_SOURCE_DIR}/tools/soak/invariants.cpp)
target_link_libraries(qor_soak_checks PUBLIC qorcore)

# The soak tool makes its scratch folder with POSIX mkdtemp, so it is built on POSIX only; the
# rules it plays are the same code on Windows.
if(NOT WIN32)
  add_executable(qor-soak ${CMAKE_SOURCE_DIR}/tools/soak/main.cpp
                          ${CMAKE_SOURCE_DIR}/tools/soak/player.cpp)
  target_link_libraries(qor-soak PRIVATE qor_soak_checks)

  enable_testing()
  # Short soaks on every test run, side by side; each of these seeds enters every screen within
  # its 40 s, which qor-soak requires. Long runs are made by hand (qor-soak --seconds 3600).
  foreach(seed 2 8 11)
    add_test(NAME soak_seed_${seed} COMMAND qor-soak --seconds 40 --seed ${seed})
    set_tests_properties(soak_seed_${seed} PROPERTIES TIMEOUT 300)
  endforeach()
endif()

# The recorder of the play-through that tests/fixtures/playthrough.txt holds: it plays the game
# through the driver's own commands, so its script replays exactly.
add_executable(qor-record-playthrough
  ${CMAKE_SOURCE_DIR}/tools/playthrough/record_playthrough.cpp
  ${CMAKE_SOURCE_DIR}/tools/headless/commands.cpp
  ${CMAKE_SOURCE_DIR}/tools/headless/dump.cpp)
target_link_libraries(qor-record-playthrough PRIVATE qorcore)
