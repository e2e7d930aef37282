# The ZIVO program: start-up and batch command line, the record reader, the
# conversions, the progress window and the error messages.

# The preparation settings and the record reader need no screen.
add_library(zivo_records STATIC
  massage_settings.cpp
  prteds_reader.cpp
)
target_include_directories(zivo_records PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zivo_records PUBLIC dos)

add_library(zivo_core STATIC
  massage_errors.cpp
  massage_chart.cpp
  massage_output.cpp
  massage_delim.cpp
  massage_records.cpp
  massage_dbf.cpp
  massage_cut.cpp
  massage_start.cpp
)
target_link_libraries(zivo_core PUBLIC zivo_records zivo_kit)

add_executable(zivo massage_main.cpp)
target_link_libraries(zivo PRIVATE zivo_core)

tabulon_add_test(zivo_prteds_tests
  SOURCES tests/prteds_test.cpp
  LIBS zivo_records)

tabulon_add_test(zivo_convert_tests
  SOURCES tests/massage_convert_test.cpp tests/massage_convert_model_test.cpp
  LIBS zivo_core)

# The batch run on a real terminal, driven through tmux.
tabulon_add_test(zivo_terminal_e2e_tests
  SOURCES tests/zivo_terminal_e2e_test.cpp
  DEFINITIONS ZIVO_PATH="$<TARGET_FILE:zivo>")
add_dependencies(zivo_terminal_e2e_tests zivo)

tabulon_add_test(zivo_start_tests
  SOURCES tests/massage_start_test.cpp
  LIBS zivo_core)

tabulon_add_test(zivo_screen_tests
  SOURCES tests/massage_errors_test.cpp tests/massage_chart_test.cpp
  LIBS zivo_core)

tabulon_add_test(zivo_batch_e2e_tests
  SOURCES tests/zivo_batch_e2e_test.cpp
  DEFINITIONS ZIVO_PATH="$<TARGET_FILE:zivo>")
add_dependencies(zivo_batch_e2e_tests zivo)
