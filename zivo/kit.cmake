# The kit-level modules of ZIVO: menu key handling, the three border
# classes, the status-line and screen routines, the screen style.
set(zivo_kit_sources)
foreach(source fnmenu.cpp bdstd.cpp bdtitle.cpp bdnull.cpp borrow.cpp massage_style.cpp)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    list(APPEND zivo_kit_sources ${source})
  endif()
endforeach()
add_library(zivo_kit STATIC ${zivo_kit_sources} kit.cmake)
set_target_properties(zivo_kit PROPERTIES LINKER_LANGUAGE CXX)
target_include_directories(zivo_kit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zivo_kit PUBLIC screenkit)
