add_executable(nav_test nav/nav_test.cpp)
target_link_libraries(nav_test PRIVATE engine_nav_recast engine_physics_bullet GTest::gtest_main)
gtest_discover_tests(nav_test)
# The bakes made with the build, on the real gameplay scene.
add_executable(nav_level_bake_test nav/nav_level_bake_test.cpp)
target_link_libraries(nav_level_bake_test PRIVATE convoy_app GTest::gtest_main)
gtest_discover_tests(nav_level_bake_test)
