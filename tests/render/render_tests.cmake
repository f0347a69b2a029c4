add_executable(render_test render/render_test.cpp)
target_link_libraries(render_test PRIVATE engine_render GTest::gtest_main)
gtest_discover_tests(render_test)

add_executable(model_test render/model_test.cpp)
target_link_libraries(model_test PRIVATE engine_render GTest::gtest_main)
gtest_discover_tests(model_test)
