add_executable(menu_bench menu_bench.cpp)
target_link_libraries(menu_bench PRIVATE convoy_app benchmark::benchmark_main)
