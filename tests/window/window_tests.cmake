# The windowed front end under a virtual X server (skipped where xvfb-run is missing); each run
# plays about 20 s of game time in real time.
convoy_window_test(window_test window/window_test.cpp
                   CONVOY_WINDOW_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/window/scripts/pictures.convoy"
                   CONVOY_NIGHT_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/window/scripts/night.convoy"
                   CONVOY_LEVELS_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/window/scripts/levels.convoy")
gtest_discover_tests(window_test PROPERTIES TIMEOUT 600)

# What the window front end decides and draws, without a window.
add_executable(scene_drawing_test window/scene_drawing_test.cpp window/background_pause_test.cpp window/draw_order_test.cpp)
target_link_libraries(scene_drawing_test PRIVATE convoy_app engine_render_gl GTest::gtest_main)
target_include_directories(scene_drawing_test PRIVATE ${CMAKE_SOURCE_DIR})
gtest_discover_tests(scene_drawing_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

convoy_window_test(interface_window_test window/interface_window_test.cpp CONVOY_INTERFACE_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/window/scripts/interface.convoy")
gtest_discover_tests(interface_window_test PROPERTIES TIMEOUT 300)

convoy_window_test(notice_window_test window/notice_window_test.cpp)
gtest_discover_tests(notice_window_test PROPERTIES TIMEOUT 300)

convoy_window_test(menu_window_test window/menu_window_test.cpp CONVOY_MENU_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/window/scripts/menu.convoy")
gtest_discover_tests(menu_window_test PROPERTIES TIMEOUT 300)

convoy_window_test(flight_window_test window/flight_window_test.cpp CONVOY_FLIGHT_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/window/scripts/flight.convoy")
gtest_discover_tests(flight_window_test PROPERTIES TIMEOUT 300)

# A window session with input injected through the X server's XTEST extension (the x_input hands,
# built where the extension's headers are installed) replayed headless.
find_package(X11)
if(TARGET X11::Xtst)
  add_executable(x_input window/x_input.cpp)
  target_link_libraries(x_input PRIVATE X11::Xtst X11::X11)
  convoy_window_test(record_window_test window/record_window_test.cpp CONVOY_X_INPUT="$<TARGET_FILE:x_input>")
  target_link_libraries(record_window_test PRIVATE convoy_app)
  add_dependencies(record_window_test x_input)
  gtest_discover_tests(record_window_test PROPERTIES TIMEOUT 300)
endif()
