add_executable(startup_bench startup_bench.cpp)
target_link_libraries(startup_bench PRIVATE benchmark::benchmark_main)
# Runs the game's own program, so it is built first and found where it was built.
add_dependencies(startup_bench convoy)
target_compile_definitions(startup_bench PRIVATE CONVOY_PROGRAM="$<TARGET_FILE:convoy>")
