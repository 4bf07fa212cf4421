# The toolbox demo and its resources, compiled by the resource compiler into
# tbdemo.rsr beside the program, in tests/tbdemo of the build tree: the tests
# drive it, and the start-up benchmark measures the program against it, so
# a build of either makes it.
set(TBDEMO_DIR ${CMAKE_BINARY_DIR}/tests/tbdemo)
add_custom_command(
  OUTPUT ${TBDEMO_DIR}/tbdemo.rsr
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TBDEMO_DIR}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:rsrcc>
          -o ${TBDEMO_DIR}/tbdemo.rsr ${CMAKE_SOURCE_DIR}/tests/tbdemo/tbdemo.r
  DEPENDS rsrcc ${CMAKE_SOURCE_DIR}/tests/tbdemo/tbdemo.r
  COMMENT "Compiling resources tbdemo.rsr"
  VERBATIM)
add_custom_target(tbdemo_resources DEPENDS ${TBDEMO_DIR}/tbdemo.rsr)
add_executable(tbdemo ${CMAKE_SOURCE_DIR}/tests/tbdemo/tbdemo.cpp)
target_link_libraries(tbdemo PRIVATE telo)
add_dependencies(tbdemo tbdemo_resources)
set_target_properties(tbdemo PROPERTIES
  BUILD_RPATH "$<TARGET_FILE_DIR:telo>"
  RUNTIME_OUTPUT_DIRECTORY ${TBDEMO_DIR})
