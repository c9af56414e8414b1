brindlewick_add_test(pointer_state_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/pointer_state_test.cpp
                     LIBRARIES brindlewick_window)
brindlewick_add_test(form1_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/form1_test.cpp
                     LIBRARIES brindlewick_window)
