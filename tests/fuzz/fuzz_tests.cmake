# Every fuzz target for a few seconds on its seeds. The default build is g++, so each test builds
# the clang fuzz build (build-fuzz/, once, shared under a lock) and skips when clang is missing.
set(CONVOY_FUZZ_TARGETS scene prefab store script script_run clips links ads input anim)
foreach(target ${CONVOY_FUZZ_TARGETS})
  add_test(NAME fuzz_${target} COMMAND ${CMAKE_SOURCE_DIR}/scripts/fuzz.sh --brief ${target})
  set_tests_properties(fuzz_${target} PROPERTIES LABELS fuzz SKIP_RETURN_CODE 77 TIMEOUT 1500)
endforeach()
