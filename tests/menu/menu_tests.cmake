add_executable(menu_test menu/start_up_test.cpp menu/garage_test.cpp menu/level_selection_test.cpp
               menu/showroom_camera_test.cpp menu/player_settings_test.cpp
               menu/navigation_test.cpp)
target_link_libraries(menu_test PRIVATE convoy_app GTest::gtest_main)
# The menu tests share the level visit of the game tests (tests may include anything).
target_include_directories(menu_test PRIVATE ${CMAKE_SOURCE_DIR})
gtest_discover_tests(menu_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

add_executable(campaign_test menu/campaign_test.cpp)
target_link_libraries(campaign_test PRIVATE convoy_app GTest::gtest_main)
target_include_directories(campaign_test PRIVATE ${CMAKE_SOURCE_DIR})
gtest_discover_tests(campaign_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)

# The programme itself: the campaign headless, and the exit button ending a run with its progress saved.
add_test(NAME campaign_headless COMMAND $<TARGET_FILE:convoy> --headless --autoplay --campaign)
set_tests_properties(campaign_headless PROPERTIES TIMEOUT 600
  PASS_REGULAR_EXPRESSION "campaign: level 1 truck 0 completed.*campaign: bought truck 1.*campaign: level 12 truck [0-3] completed.*campaign: completed 12 levels")
set(exit_store ${CMAKE_CURRENT_BINARY_DIR}/menu-exit)
add_test(NAME menu_exit_saves
         COMMAND bash -c "rm -rf \"$1\" && printf 'seconds 1\\nclick Canvas/mainMenuPanel/ExitBtn\\nclick Canvas/exitPanel/YesBtn\\nseconds 30\\nprint Canvas\\n' | \"$2\" --headless --data-dir \"$1\" --script - && grep -q '\"Sound\"' \"$1/prefs.json\" && echo saved-and-quit"
                 menu_exit ${exit_store} $<TARGET_FILE:convoy>)
set_tests_properties(menu_exit_saves PROPERTIES PASS_REGULAR_EXPRESSION "saved-and-quit" FAIL_REGULAR_EXPRESSION "Canvas active")
