add_executable(level_bench level_bench.cpp)
target_link_libraries(level_bench PRIVATE convoy_app benchmark::benchmark_main)
