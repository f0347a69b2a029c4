add_executable(store_test core/store_test.cpp)
target_link_libraries(store_test PRIVATE engine_core GTest::gtest_main)
gtest_discover_tests(store_test)
