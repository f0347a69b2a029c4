# The peer workload on bare Bullet (peer_bare, Bullet alone) against the same workload through
# Convoy (peer_bench, which starts both and prints the comparison). Bench programs, so the
# baseline may reach Bullet itself.
pkg_check_modules(PEER_BULLET REQUIRED IMPORTED_TARGET bullet)
set(PEER_DIR ${CMAKE_CURRENT_SOURCE_DIR}/peer)
add_executable(peer_bare ${PEER_DIR}/peer_bare.cpp ${PEER_DIR}/bare_bullet_run.cpp ${PEER_DIR}/peer_workload.cpp)
target_link_libraries(peer_bare PRIVATE PkgConfig::PEER_BULLET)
add_executable(peer_bench ${PEER_DIR}/peer_bench.cpp ${PEER_DIR}/convoy_run.cpp ${PEER_DIR}/peer_workload.cpp
               ${PEER_DIR}/trigger_counter.cpp ${PEER_DIR}/patrol_mover.cpp ${PEER_DIR}/odometer.cpp)
target_link_libraries(peer_bench PRIVATE convoy_app nlohmann_json::nlohmann_json)
target_compile_definitions(peer_bench PRIVATE CONVOY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(peer_bench peer_bare)
