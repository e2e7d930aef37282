# The ZIVO program: start-up and batch command line, the record reader, the
# conversions, the progress window, the error messages and the layout
# editors.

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
  massage_config.cpp
  massage_help.cpp
  massage_menu.cpp
  massage_inout.cpp
  massage_define.cpp
  prteds_window.cpp
  prteds_record_length.cpp
  prteds_subrecs.cpp
  prteds_cut.cpp
)
target_link_libraries(zivo_core PUBLIC zivo_records zivo_kit)

add_executable(zivo massage_main.cpp)
target_link_libraries(zivo PRIVATE zivo_core)

# The help file lies beside the program, in the build as once installed:
# ZIVO finds it by the program's own path.
set(ZIVO_HELP_FILE ${CMAKE_CURRENT_SOURCE_DIR}/ZIVO.hlp)
configure_file(${ZIVO_HELP_FILE} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/ZIVO.hlp COPYONLY)
install(TARGETS zivo RUNTIME DESTINATION bin)
install(FILES ${ZIVO_HELP_FILE} DESTINATION bin)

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

tabulon_add_test(zivo_config_tests
  SOURCES tests/massage_config_test.cpp
  LIBS zivo_core)

tabulon_add_test(zivo_help_tests
  SOURCES tests/massage_help_test.cpp
  LIBS zivo_core
  DEFINITIONS ZIVO_PATH="$<TARGET_FILE:zivo>"
              ZIVO_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
# GCC 12's <regex>, which the label scan uses, warns of an uninitialised
# std::function inside itself once the sanitizers are on: not this code's.
if(TABULON_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(zivo_help_tests PRIVATE -Wno-maybe-uninitialized)
endif()

tabulon_add_test(zivo_screen_tests
  SOURCES tests/massage_errors_test.cpp tests/massage_chart_test.cpp
  LIBS zivo_core)

tabulon_add_test(zivo_batch_e2e_tests
  SOURCES tests/zivo_batch_e2e_test.cpp
  DEFINITIONS ZIVO_PATH="$<TARGET_FILE:zivo>")
add_dependencies(zivo_batch_e2e_tests zivo)

tabulon_add_test(zivo_editors_tests
  SOURCES tests/prteds_editors_test.cpp tests/prteds_batch_match_test.cpp
  LIBS zivo_core
  DEFINITIONS ZIVO_PATH="$<TARGET_FILE:zivo>")
add_dependencies(zivo_editors_tests zivo)

# The editors in a real terminal: a small program of the tests runs one on a
# file, and a test drives it through tmux.
add_executable(zivo_editor_try tests/prteds_try.cpp)
target_link_libraries(zivo_editor_try PRIVATE zivo_core)

tabulon_add_test(zivo_editors_tmux_tests
  SOURCES tests/prteds_tmux_test.cpp
  DEFINITIONS EDITOR_TRY_PATH="$<TARGET_FILE:zivo_editor_try>")
add_dependencies(zivo_editors_tmux_tests zivo_editor_try)

# The interactive run on the in-memory screen: the main menu, the Input and
# Output commands, the Define menu and the delimiter form.
tabulon_add_test(zivo_menu_tests
  SOURCES tests/massage_menu_test.cpp tests/massage_define_test.cpp
  LIBS zivo_core
  DEFINITIONS ZIVO_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")

# The interactive run of the real program in a terminal, driven through tmux
# as a person would use it; the outputs are compared with the batch run's.
tabulon_add_test(zivo_interactive_tmux_tests
  SOURCES tests/zivo_interactive_tmux_test.cpp
  DEFINITIONS ZIVO_PATH="$<TARGET_FILE:zivo>"
              ZIVO_SAMPLES="${PROJECT_SOURCE_DIR}/samples/zivo")
add_dependencies(zivo_interactive_tmux_tests zivo)
