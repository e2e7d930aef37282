# The Open Report dialog's tests: its set-up from the profile, and the
# dialog itself on the real Qt widgets when Qt is there.
tabulon_add_test(open_dialog_filter_tests
  SOURCES tests/open_dialog_filter_test.cpp
  LIBS qlxfile_core win16_test_support)
target_include_directories(open_dialog_filter_tests PRIVATE src)

if(TARGET win16_qt_test_driver)
  tabulon_add_test(open_dialog_qt_tests
    SOURCES tests/open_dialog_qt_test.cpp
    LIBS qlxfile_core win16_qt_test_driver
    ENVIRONMENT ${WIN16_QT_TEST_ENVIRONMENT})
  target_include_directories(open_dialog_qt_tests PRIVATE src include)
endif()

if(TARGET win16_qt)
  tabulon_add_test(open_dialog_reportview_tests
    SOURCES tests/open_dialog_reportview_test.cpp
    LIBS win16_test_support
    DEFINITIONS REPORTVIEW_PATH="$<TARGET_FILE:reportview>"
    ENVIRONMENT ${WIN16_QT_TEST_ENVIRONMENT})
  add_dependencies(open_dialog_reportview_tests reportview qlxfile win16_qt)
endif()
