# convoy_library(NAME [BACKEND DIR] SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# One static library per room; headers are included as "engine/core/world.h" from the source root.
#
# No target sees the source root itself: each one sees the include trees staged for it and for the
# rooms it links, so a room reaches only the headers the rooms it depends on publish, and a header
# of an unlinked room or of a backend fails to build. In the build dir, include/NAME holds links to:
#   a room (no BACKEND): every header of its folder and of its null/ twin;
#   a backend (BACKEND DIR, a subfolder such as bullet): its *_factory.h only; the rest of DIR's
#     headers are staged in include/NAME-private and reach its own sources alone.
# A new room is one call in its folder's CMakeLists.txt, naming the rooms it may use as its deps.
function(convoy_library name)
  cmake_parse_arguments(ARG "" "BACKEND" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  set(public_tree ${CMAKE_BINARY_DIR}/include/${name})
  if(ARG_BACKEND)
    file(GLOB public_headers CONFIGURE_DEPENDS ${folder}/${ARG_BACKEND}/*_factory.h)
    file(GLOB private_headers CONFIGURE_DEPENDS ${folder}/${ARG_BACKEND}/*.h)
    list(REMOVE_ITEM private_headers ${public_headers} "")
    set(private_tree ${CMAKE_BINARY_DIR}/include/${name}-private)
    _convoy_stage_headers(${private_tree} ${private_headers})
    target_include_directories(${name} PRIVATE ${private_tree})
  else()
    file(GLOB public_headers CONFIGURE_DEPENDS ${folder}/*.h ${folder}/null/*.h)
  endif()
  _convoy_stage_headers(${public_tree} ${public_headers})
  target_include_directories(${name} PUBLIC ${public_tree})
  if(ARG_PUBLIC_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# Links, not copies: an edit of a header reaches every build at once and compiler messages lead
# back to the source file. The tree is made again at each configure, so a removed header goes too.
function(_convoy_stage_headers tree)
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})
  foreach(header ${ARGN})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${header})
    get_filename_component(dir ${tree}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${header} ${tree}/${relative} SYMBOLIC)
  endforeach()
endfunction()
