# A program of its own rather than a Google Benchmark: it needs a display (run it under xvfb-run).
add_executable(window_bench window_bench.cpp)
target_link_libraries(window_bench PRIVATE convoy_app)
