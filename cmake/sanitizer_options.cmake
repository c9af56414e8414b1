# What the sanitizers do when they find something, for every test of a
# sanitizer build (BRINDLEWICK_SANITIZE). CTest reads the file written here
# before it starts the tests, so `scripts/test`, the test presets and a plain
# `ctest --test-dir` all run with the same options.
if(BRINDLEWICK_SANITIZE STREQUAL "address")
    # Any report fails the test that caused it.
    set(brindlewick_sanitizer_options
        ASAN_OPTIONS "abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
        UBSAN_OPTIONS "print_stacktrace=1:halt_on_error=1"
        LSAN_OPTIONS "suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0")
elseif(BRINDLEWICK_SANITIZE STREQUAL "thread")
    set(brindlewick_sanitizer_options
        TSAN_OPTIONS "halt_on_error=1:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/tsan.supp")
else()
    return()
endif()

set(script "${PROJECT_BINARY_DIR}/sanitizer_options_for_ctest.cmake")
set(lines "")
while(brindlewick_sanitizer_options)
    list(POP_FRONT brindlewick_sanitizer_options name value)
    string(APPEND lines "set(ENV{${name}} \"${value}\")\n")
endwhile()
file(WRITE "${script}" "${lines}")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
