add_executable(level_objects_test level_objects/light_controller_test.cpp level_objects/checkpoint_test.cpp
               level_objects/moving_scenery_test.cpp level_objects/patrol_test.cpp
               level_objects/hazards_test.cpp level_objects/herd_test.cpp)
target_link_libraries(level_objects_test PRIVATE convoy_app GTest::gtest_main)
gtest_discover_tests(level_objects_test DISCOVERY_TIMEOUT 60)
