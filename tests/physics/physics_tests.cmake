add_executable(physics_test physics/physics_fixture.cpp physics/body_test.cpp physics/trigger_test.cpp
               physics/raycast_test.cpp physics/joint_test.cpp physics/vehicle_test.cpp physics/determinism_test.cpp
               physics/null_backend_test.cpp)
target_link_libraries(physics_test PRIVATE engine_physics_bullet convoy_test_support GTest::gtest_main)
gtest_discover_tests(physics_test)
