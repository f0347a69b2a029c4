add_executable(menu_test menu/start_up_test.cpp menu/garage_test.cpp menu/level_selection_test.cpp
               menu/showroom_camera_test.cpp menu/player_settings_test.cpp
               menu/navigation_test.cpp)
target_link_libraries(menu_test PRIVATE convoy_app GTest::gtest_main)
gtest_discover_tests(menu_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
