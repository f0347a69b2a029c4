add_executable(audio_test audio/audio_test.cpp)
target_link_libraries(audio_test PRIVATE engine_audio GTest::gtest_main)
gtest_discover_tests(audio_test)
