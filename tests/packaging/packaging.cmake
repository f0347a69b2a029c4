# The installed game: `cmake --install` into a moved prefix, and the Debian package unpacked into
# an empty root (a release build of its own under build/package, so the first run takes a while).
add_test(NAME installed_game COMMAND ${CMAKE_CURRENT_LIST_DIR}/installed_game_test.sh install
                                     ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(installed_game PROPERTIES LABELS package SKIP_RETURN_CODE 77)
add_test(NAME deb_package COMMAND ${CMAKE_CURRENT_LIST_DIR}/installed_game_test.sh deb
                                  ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/package)
set_tests_properties(deb_package PROPERTIES LABELS package SKIP_RETURN_CODE 77 TIMEOUT 1500 PROCESSORS 4)
