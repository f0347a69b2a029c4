add_executable(anim_test anim/anim_test.cpp anim/state_motion_test.cpp anim/parameter_pose_test.cpp)
target_link_libraries(anim_test PRIVATE engine_anim GTest::gtest_main)
gtest_discover_tests(anim_test)
