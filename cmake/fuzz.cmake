# The fuzz build: clang with libFuzzer, every room instrumented for coverage and built with
# AddressSanitizer and UndefinedBehaviorSanitizer, so a fault found is a crash with its input.
set(CONVOY_FUZZ_INSTALL "sudo apt-get install clang libclang-rt-14-dev, then configure with CC=clang CXX=clang++ -DCONVOY_FUZZ=ON")
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "CONVOY_FUZZ needs clang with libFuzzer, not ${CMAKE_CXX_COMPILER_ID}: ${CONVOY_FUZZ_INSTALL}")
endif()
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
check_cxx_source_compiles("
  #include <cstddef>
  #include <cstdint>
  extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }" CONVOY_HAS_LIBFUZZER)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT CONVOY_HAS_LIBFUZZER)
  message(FATAL_ERROR "CONVOY_FUZZ: clang cannot link libFuzzer (-fsanitize=fuzzer): ${CONVOY_FUZZ_INSTALL}")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
