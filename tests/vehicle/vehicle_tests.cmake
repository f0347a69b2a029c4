add_executable(vehicle_test vehicle/vehicle_test.cpp)
target_link_libraries(vehicle_test PRIVATE engine_vehicle GTest::gtest_main)
gtest_discover_tests(vehicle_test)
