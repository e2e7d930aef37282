# The fuzz targets: configured with -DTABULON_FUZZ=ON under clang, every
# library is built with libFuzzer's coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz/ folder beside a subsystem's code
# adds its targets.  `cmake --build DIR --target fuzz_targets` builds them
# all; scripts/fuzz runs them from the list in DIR/fuzz/targets.txt.
option(TABULON_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(TABULON_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TABULON_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(fuzz_targets)
  add_library(tabulon_fuzz_support STATIC ${CMAKE_SOURCE_DIR}/platform/testing/fuzz_scratch.cpp)
  target_include_directories(tabulon_fuzz_support PUBLIC ${CMAKE_SOURCE_DIR}/platform/testing)
endif()

# tabulon_add_fuzz_target(NAME SOURCES ... LIBS ... CORPUS dir MAX_LEN bytes):
# one libFuzzer binary in DIR/fuzz, started from the seeds in CORPUS (beside
# the target's sources) with inputs of at most MAX_LEN bytes.
function(tabulon_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS;MAX_LEN" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tabulon_fuzz_support)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzz_targets ${name})
  set_property(GLOBAL APPEND PROPERTY TABULON_FUZZ_TARGETS
    "${name}\t${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS}\t${ARG_MAX_LEN}")
endfunction()

# Adds the fuzz/ folder of each subsystem and writes the list of targets:
# one line each, name, seed corpus and maximum input length, tab-separated.
function(tabulon_add_fuzz_folders)
  if(NOT TABULON_FUZZ)
    return()
  endif()
  foreach(subsystem ${ARGN})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${subsystem}/fuzz/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${subsystem}/fuzz ${CMAKE_BINARY_DIR}/${subsystem}/fuzz)
    endif()
  endforeach()
  get_property(targets GLOBAL PROPERTY TABULON_FUZZ_TARGETS)
  list(JOIN targets "\n" lines)
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz/targets.txt "${lines}\n")
endfunction()
