add_executable(ui_test ui/ui_test.cpp ui/paged_slider_test.cpp)
target_link_libraries(ui_test PRIVATE engine_ui GTest::gtest_main)
gtest_discover_tests(ui_test)

# The window's plates as one mesh: needs only ImGui's draw list, no window.
add_executable(plate_mesh_test ui/plate_mesh_test.cpp)
target_link_libraries(plate_mesh_test PRIVATE engine_ui_imgui imgui_backends GTest::gtest_main)
target_include_directories(plate_mesh_test PRIVATE ${CMAKE_SOURCE_DIR})
gtest_discover_tests(plate_mesh_test)
