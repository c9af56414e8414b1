# The main window, its pointer and its twip layout. Included from this folder's
# CMakeLists.txt, beside the shell services' own target.
add_library(brindlewick_window STATIC
    ${CMAKE_CURRENT_LIST_DIR}/form1.cpp
    ${CMAKE_CURRENT_LIST_DIR}/picture_button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_state.cpp
    ${CMAKE_CURRENT_LIST_DIR}/twips.cpp
)
target_include_directories(brindlewick_window PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(brindlewick_window PUBLIC brindlewick_filelist Qt6::Widgets
                                         PRIVATE brindlewick_warnings brindlewick_qt_defines)
