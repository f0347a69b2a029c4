add_executable(vehicle_bench vehicle_bench.cpp)
target_link_libraries(vehicle_bench PRIVATE engine_vehicle engine_physics_bullet convoy_test_support
                      benchmark::benchmark_main)
