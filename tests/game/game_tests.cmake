add_executable(game_test game/level_setup_test.cpp game/level_clock_test.cpp game/outcomes_test.cpp
               game/zones_test.cpp game/ad_manager_test.cpp)
target_link_libraries(game_test PRIVATE convoy_app GTest::gtest_main)
gtest_discover_tests(game_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
