add_executable(nav_test nav/nav_test.cpp)
target_link_libraries(nav_test PRIVATE engine_nav_recast engine_physics_bullet GTest::gtest_main)
gtest_discover_tests(nav_test)
