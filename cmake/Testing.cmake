add_library(tabulon_test_main STATIC ${CMAKE_SOURCE_DIR}/platform/testing/scratch_directory_main.cpp)
target_link_libraries(tabulon_test_main PUBLIC GTest::gtest)
# What the tests share besides: the tmux session of the end-to-end tests.
target_include_directories(tabulon_test_main PUBLIC ${CMAKE_SOURCE_DIR}/platform/testing)

# tabulon_add_test(NAME SOURCES ... LIBS ...): one GoogleTest binary, its cases
# registered with CTest one by one.  Tests run under their binary's scratch
# directory in the build tree, each case in a fresh directory of its own
# (platform/testing), so that programs which write into the current
# directory never touch the source tree or each other's files.  ENVIRONMENT
# (optional) is one VAR=value that every case of the binary runs with.
function(tabulon_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;DEFINITIONS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tabulon_test_main)
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(scratch ${CMAKE_BINARY_DIR}/tests/scratch/${name})
  file(MAKE_DIRECTORY ${scratch})
  set(properties)
  if(ARG_ENVIRONMENT)
    set(properties PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${scratch} DISCOVERY_TIMEOUT 30 ${properties})
endfunction()
