add_executable(runner_test app/countdown.cpp app/runner_test.cpp app/script_words_test.cpp)
target_link_libraries(runner_test PRIVATE convoy_app GTest::gmock GTest::gtest_main)
gtest_discover_tests(runner_test)

add_executable(command_line_test app/command_line_test.cpp)
target_link_libraries(command_line_test PRIVATE convoy_app GTest::gtest_main)
gtest_discover_tests(command_line_test)

# Runs the built program itself, so it is built first.
add_executable(convoy_process_test app/convoy_process_test.cpp)
target_link_libraries(convoy_process_test PRIVATE engine_core GTest::gmock GTest::gtest_main)
target_compile_definitions(convoy_process_test PRIVATE CONVOY_BINARY="$<TARGET_FILE:convoy>")
add_dependencies(convoy_process_test convoy)
gtest_discover_tests(convoy_process_test)

add_executable(autopilot_test app/autopilot_test.cpp)
target_link_libraries(autopilot_test PRIVATE convoy_app GTest::gmock GTest::gtest_main)
gtest_discover_tests(autopilot_test)

add_executable(keyboard_buttons_test app/keyboard_buttons_test.cpp)
target_link_libraries(keyboard_buttons_test PRIVATE convoy_app GTest::gtest_main)
gtest_discover_tests(keyboard_buttons_test)
