add_executable(core_test core/probe.cpp core/lifecycle_test.cpp core/time_test.cpp core/lookup_test.cpp
               core/scene_loader_test.cpp core/misc_test.cpp core/input_map_test.cpp)
target_link_libraries(core_test PRIVATE engine_core GTest::gtest_main)
gtest_discover_tests(core_test)
