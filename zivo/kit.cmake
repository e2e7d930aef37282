# The kit-level modules of ZIVO: menu key handling, the three border
# classes, the status-line and screen routines, the file picker, the screen
# style.
add_library(zivo_kit STATIC fnmenu.cpp bdstd.cpp bdtitle.cpp bdnull.cpp borrow.cpp massage_style.cpp
  borrow_picker.cpp borrow_listing.cpp borrow_path.cpp)
target_include_directories(zivo_kit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zivo_kit PUBLIC screenkit dos)

tabulon_add_test(zivo_kit_tests
  SOURCES tests/fnmenu_test.cpp tests/borders_test.cpp tests/borrow_test.cpp
  LIBS zivo_kit)
target_include_directories(zivo_kit_tests PRIVATE ${PROJECT_SOURCE_DIR}/platform/screenkit/tests)

# The picker on its own on a terminal, for the test that drives it through
# tmux; nothing else builds on it.
add_executable(zivo_picker_driver tests/picker_driver.cpp)
target_link_libraries(zivo_picker_driver PRIVATE zivo_kit)

tabulon_add_test(zivo_picker_tmux_tests
  SOURCES tests/picker_tmux_test.cpp
  DEFINITIONS DRIVER_PATH="$<TARGET_FILE:zivo_picker_driver>")
add_dependencies(zivo_picker_tmux_tests zivo_picker_driver)

tabulon_add_test(zivo_picker_tests
  SOURCES tests/picker_test.cpp
  LIBS zivo_kit)
target_include_directories(zivo_picker_tests PRIVATE ${PROJECT_SOURCE_DIR}/platform/screenkit/tests)
