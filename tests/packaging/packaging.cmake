# The installed game: `cmake --install` into a moved prefix.
add_test(NAME installed_game COMMAND ${CMAKE_CURRENT_LIST_DIR}/installed_game_test.sh install
                                     ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(installed_game PROPERTIES LABELS package SKIP_RETURN_CODE 77)
