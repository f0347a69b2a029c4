add_executable(nav_bench nav_bench.cpp)
target_link_libraries(nav_bench PRIVATE engine_nav benchmark::benchmark_main)
