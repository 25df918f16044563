# The soak run: qor-soak plays the game with random input and checks the state after every frame.
add_library(qor_soak_checks STATIC ${CMAKE_SOURCE_DIR}/tools/soak/invariants.cpp)
target_link_libraries(qor_soak_checks PUBLIC qorcore)

add_executable(qor-soak ${CMAKE_SOURCE_DIR}/tools/soak/main.cpp
                        ${CMAKE_SOURCE_DIR}/tools/soak/player.cpp)
target_link_libraries(qor-soak PRIVATE qor_soak_checks)

enable_testing()
# A short soak on every test run; long runs are made by hand (qor-soak --seconds 3600).
add_test(NAME soak_short COMMAND qor-soak --seconds 180 --seed 1)
set_tests_properties(soak_short PROPERTIES TIMEOUT 600)
