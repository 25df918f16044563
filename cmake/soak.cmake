# The soak run: qor-soak plays the game with random input and checks the state after every frame.
file(GLOB QOR_SOAK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/soak/*.cpp)
add_executable(qor-soak ${QOR_SOAK_SOURCES})
target_link_libraries(qor-soak PRIVATE qorcore)

enable_testing()
# A short soak on every test run; long runs are made by hand (qor-soak --seconds 3600).
add_test(NAME soak_short COMMAND qor-soak --seconds 180 --seed 1)
set_tests_properties(soak_short PROPERTIES TIMEOUT 600)
