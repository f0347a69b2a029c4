# The random player through the built program: a few visits here, a longer run under the sanitizers.
if(CONVOY_SANITIZE)
  set(CONVOY_MONKEY_VISITS 40)
else()
  set(CONVOY_MONKEY_VISITS 6)
endif()
foreach(seed 1 2)
  add_test(NAME monkey_seed_${seed} COMMAND $<TARGET_FILE:convoy> --headless --monkey ${CONVOY_MONKEY_VISITS} --seed ${seed})
  set_tests_properties(monkey_seed_${seed} PROPERTIES LABELS monkey TIMEOUT 1500 PASS_REGULAR_EXPRESSION "monkey: ${CONVOY_MONKEY_VISITS} visits, no breach")
endforeach()

add_executable(recording_test app/recording_test.cpp)
target_link_libraries(recording_test PRIVATE convoy_app GTest::gmock GTest::gtest_main)
gtest_discover_tests(recording_test)
