# Game files reach the engine through its facades only. Each probe is a one-line file built with a
# game room's include paths, inside its test (the build runs one probe at a time): a backend's or a
# library's header must be missing there, and the facades must build.
set(CONVOY_PROBE_DIR ${CMAKE_CURRENT_BINARY_DIR}/boundary_probes)

function(convoy_boundary_probe name)
  cmake_parse_arguments(ARG "" "MISSING" "HEADERS" ${ARGN})
  set(text "")
  foreach(header ${ARG_HEADERS})
    string(APPEND text "#include \"${header}\"\n")
  endforeach()
  set(source ${CONVOY_PROBE_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "${text}")
  add_library(boundary_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(boundary_${name} PRIVATE game_level_play)
  add_test(NAME boundary_${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target boundary_${name})
  set_tests_properties(boundary_${name} PROPERTIES RESOURCE_LOCK convoy_build_dir)
  if(ARG_MISSING)
    # Passes on this message only, so a probe that fails for any other reason does not count.
    set_tests_properties(boundary_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${ARG_MISSING}: No such file or directory")
  endif()
endfunction()

# The engine's own backends exist in the tree; a game file must not see them.
foreach(header engine/physics/bullet/bullet_factory.h engine/physics/bullet/bullet_backend.h
               engine/nav/recast/recast_factory.h engine/ui/imgui/imgui_interface.h
               engine/render/gl/gl_render_backend.h engine/audio/openal/openal_device.h
               engine/platform/sdl/sdl_platform.h)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${header})
    message(FATAL_ERROR "boundary probe: ${header} is gone; probe a backend header that exists")
  endif()
  string(REGEX REPLACE "[/.]" "_" name ${header})
  convoy_boundary_probe(game_includes_${name} HEADERS ${header} MISSING ${header})
endforeach()

# Nor the libraries behind them.
foreach(header btBulletDynamicsCommon.h Recast.h imgui.h)
  string(REGEX REPLACE "[/.]" "_" name ${header})
  convoy_boundary_probe(game_includes_${name} HEADERS ${header} MISSING ${header})
endforeach()

convoy_boundary_probe(game_includes_facades
  HEADERS engine/core/world.h engine/physics/rigidbody.h engine/physics/physics_types.h engine/ui/button.h
          engine/render/camera.h engine/audio/audio_source.h engine/anim/animator.h
          engine/vehicle/vehicle_controller.h)
