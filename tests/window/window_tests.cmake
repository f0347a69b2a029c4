# The windowed front end under a virtual X server (skipped where xvfb-run is missing); each run
# plays about 20 s of game time in real time.
add_executable(window_test window/window_test.cpp)
target_link_libraries(window_test PRIVATE engine_render_gl GTest::gtest_main)
# These tests read pictures with the GL backend's own helpers, which it publishes to no room.
target_include_directories(window_test PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(window_test PRIVATE CONVOY_BINARY="$<TARGET_FILE:convoy>"
                           CONVOY_WINDOW_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/window/scripts/pictures.convoy"
                           CONVOY_NIGHT_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/window/scripts/night.convoy")
add_dependencies(window_test convoy)
gtest_discover_tests(window_test PROPERTIES TIMEOUT 600)

# What the window front end decides and draws, without a window.
add_executable(scene_drawing_test window/scene_drawing_test.cpp window/background_pause_test.cpp)
target_link_libraries(scene_drawing_test PRIVATE convoy_app engine_render_gl GTest::gtest_main)
target_include_directories(scene_drawing_test PRIVATE ${CMAKE_SOURCE_DIR})
gtest_discover_tests(scene_drawing_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

add_executable(interface_window_test window/interface_window_test.cpp)
target_link_libraries(interface_window_test PRIVATE engine_render_gl GTest::gtest_main)
target_include_directories(interface_window_test PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(interface_window_test PRIVATE CONVOY_BINARY="$<TARGET_FILE:convoy>"
                           CONVOY_INTERFACE_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/window/scripts/interface.convoy")
add_dependencies(interface_window_test convoy)
gtest_discover_tests(interface_window_test PROPERTIES TIMEOUT 300)

add_executable(notice_window_test window/notice_window_test.cpp)
target_link_libraries(notice_window_test PRIVATE engine_render_gl GTest::gtest_main)
target_include_directories(notice_window_test PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(notice_window_test PRIVATE CONVOY_BINARY="$<TARGET_FILE:convoy>")
add_dependencies(notice_window_test convoy)
gtest_discover_tests(notice_window_test PROPERTIES TIMEOUT 300)

add_executable(menu_window_test window/menu_window_test.cpp)
target_link_libraries(menu_window_test PRIVATE engine_render_gl GTest::gtest_main)
target_include_directories(menu_window_test PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(menu_window_test PRIVATE CONVOY_BINARY="$<TARGET_FILE:convoy>"
                           CONVOY_MENU_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/window/scripts/menu.convoy")
add_dependencies(menu_window_test convoy)
gtest_discover_tests(menu_window_test PROPERTIES TIMEOUT 300)

add_executable(flight_window_test window/flight_window_test.cpp)
target_link_libraries(flight_window_test PRIVATE engine_render_gl GTest::gtest_main)
target_include_directories(flight_window_test PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(flight_window_test PRIVATE CONVOY_BINARY="$<TARGET_FILE:convoy>"
                           CONVOY_FLIGHT_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/window/scripts/flight.convoy")
add_dependencies(flight_window_test convoy)
gtest_discover_tests(flight_window_test PROPERTIES TIMEOUT 300)
