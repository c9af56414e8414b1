# The Windows cross build with the window: our MinGW-w64 toolchain, and the
# static Qt for Windows that scripts/build-qt-windows cross-built, when there is
# one. Qt's own toolchain file then points the package search at that Qt and at
# Debian's host tools (moc, rcc, uic), and chains the copy of our toolchain file
# it was built with. Without that Qt, only brindlewick-join is built.
# Looked for in this order:
#   BRINDLEWICK_QT_WINDOWS   (environment) the install's folder
#   a finished build in ${BRINDLEWICK_CACHE:-~/.cache/brindlewick} (the last by
#   name when there are several)
# The environment, not the cache, carries the choice, so the compile checks of
# CMake's try_compile find the same Qt.
set(brindlewick_qt_windows "")
if(DEFINED ENV{BRINDLEWICK_QT_WINDOWS} AND NOT "$ENV{BRINDLEWICK_QT_WINDOWS}" STREQUAL "")
    set(brindlewick_qt_windows "$ENV{BRINDLEWICK_QT_WINDOWS}")
else()
    if(DEFINED ENV{BRINDLEWICK_CACHE} AND NOT "$ENV{BRINDLEWICK_CACHE}" STREQUAL "")
        set(brindlewick_qt_cache "$ENV{BRINDLEWICK_CACHE}")
    elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
        set(brindlewick_qt_cache "$ENV{XDG_CACHE_HOME}/brindlewick")
    else()
        set(brindlewick_qt_cache "$ENV{HOME}/.cache/brindlewick")
    endif()
    file(GLOB brindlewick_qt_builds LIST_DIRECTORIES false
         "${brindlewick_qt_cache}/qt-*-windows-x86_64-static-*/install/.complete")
    if(brindlewick_qt_builds)
        list(SORT brindlewick_qt_builds)
        list(GET brindlewick_qt_builds -1 brindlewick_qt_newest)
        get_filename_component(brindlewick_qt_windows "${brindlewick_qt_newest}" DIRECTORY)
    endif()
endif()

set(brindlewick_qt_toolchain "${brindlewick_qt_windows}/lib/cmake/Qt6/qt.toolchain.cmake")
if(NOT brindlewick_qt_windows STREQUAL "" AND EXISTS "${brindlewick_qt_toolchain}")
    include("${brindlewick_qt_toolchain}")
elseif(DEFINED ENV{BRINDLEWICK_QT_WINDOWS} AND NOT "$ENV{BRINDLEWICK_QT_WINDOWS}" STREQUAL "")
    message(FATAL_ERROR "BRINDLEWICK_QT_WINDOWS is $ENV{BRINDLEWICK_QT_WINDOWS}, which holds no "
                        "Qt for Windows (no lib/cmake/Qt6/qt.toolchain.cmake)")
else()
    include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake")
endif()
