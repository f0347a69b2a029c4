add_executable(ui_test ui/ui_test.cpp ui/paged_slider_test.cpp)
target_link_libraries(ui_test PRIVATE engine_ui GTest::gtest_main)
gtest_discover_tests(ui_test)
