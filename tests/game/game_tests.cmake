add_executable(game_test game/level_setup_test.cpp game/level_clock_test.cpp game/outcomes_test.cpp
               game/zones_test.cpp game/ad_manager_test.cpp game/determinism_test.cpp
               game/hookup_test.cpp game/panels_test.cpp game/garage_trucks_test.cpp game/hazard_drive_test.cpp
               game/truck_effects_test.cpp)
target_link_libraries(game_test PRIVATE convoy_app convoy_test_support GTest::gtest_main)
gtest_discover_tests(game_test DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

# Scripted play through the real binary, each run on a fresh store.
function(convoy_play_test name level truck pattern)
  set(store ${CMAKE_CURRENT_BINARY_DIR}/play-${name})
  add_test(NAME play_${name}
           COMMAND bash -c "rm -rf \"$1\" && \"$2\" --headless --data-dir \"$1\" --level ${level} --truck ${truck} --script \"$3\""
                   play ${store} $<TARGET_FILE:convoy> ${CMAKE_CURRENT_SOURCE_DIR}/game/scripts/${name}.convoy)
  set_tests_properties(play_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${pattern}")
endfunction()
convoy_play_test(deliver 2 1
  "carAttached = true.*levelCompletePanel active=1.*txtTotalScore.text = \"1400\".*pref Cash int 1400.*pref level1 int 1")
convoy_play_test(time_out 3 0
  "txtTime.text = \"04:00\".*txtTime.text = \"00:02\".*levelFailedPanel active=0.*txtTime.text = \"00:01\".*txt3.active = true.*levelFailedPanel active=1.*txtTime.text = \"00:00\"")
