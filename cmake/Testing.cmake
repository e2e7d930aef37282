# tabulon_add_test(NAME SOURCES ... LIBS ...): one GoogleTest binary, its cases
# registered with CTest one by one.  Tests run in their own scratch directory
# under the build tree so that programs which write into the current
# directory never touch the source tree.  ENVIRONMENT (optional) is one
# VAR=value that every case of the binary runs with.
function(tabulon_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEFINITIONS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(scratch ${CMAKE_BINARY_DIR}/tests/scratch/${name})
  file(MAKE_DIRECTORY ${scratch})
  if(ARG_ENVIRONMENT)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${scratch} DISCOVERY_TIMEOUT 30
      PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} WORKING_DIRECTORY ${scratch} DISCOVERY_TIMEOUT 30)
  endif()
endfunction()
