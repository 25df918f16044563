# The soak run: qor-soak plays the game with random input and checks the state after every frame.
add_library(qor_soak_checks STATIC ${CMAKE_SOURCE_DIR}/tools/soak/invariants.cpp)
target_link_libraries(qor_soak_checks PUBLIC qorcore)

# The soak tool makes its scratch folder with POSIX mkdtemp, so it is built on POSIX only; the
# rules it plays are the same code on Windows.
if(NOT WIN32)
  add_executable(qor-soak ${CMAKE_SOURCE_DIR}/tools/soak/main.cpp
                          ${CMAKE_SOURCE_DIR}/tools/soak/player.cpp)
  target_link_libraries(qor-soak PRIVATE qor_soak_checks)
endif()

# The recorder of the play-through that tests/fixtures/playthrough.txt holds: it plays the game
# through the driver's own commands, so its script replays exactly.
add_executable(qor-record-playthrough
  ${CMAKE_SOURCE_DIR}/tools/playthrough/record_playthrough.cpp
  ${CMAKE_SOURCE_DIR}/tools/headless/commands.cpp
  ${CMAKE_SOURCE_DIR}/tools/headless/dump.cpp)
target_link_libraries(qor-record-playthrough PRIVATE qorcore)
