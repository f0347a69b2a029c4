add_executable(clip_synth_test audio/clip_synth_test.cpp)
target_link_libraries(clip_synth_test PRIVATE engine_audio GTest::gtest_main)
gtest_discover_tests(clip_synth_test)

# OpenAL Soft reads its drivers and configuration once per process, so the recording tests (the
# wave driver) and the no-device test (no usable driver) are separate programs.
add_executable(openal_test audio/openal_test.cpp)
target_link_libraries(openal_test PRIVATE engine_audio_openal GTest::gtest_main)
gtest_discover_tests(openal_test)

add_executable(openal_no_device_test audio/openal_no_device_test.cpp)
target_link_libraries(openal_no_device_test PRIVATE engine_audio_openal GTest::gtest_main)
gtest_discover_tests(openal_no_device_test)
