# What `cpack -G DEB` builds: one package, "brindlewick", holding everything
# `cmake --install` puts in place under /usr.
set(CPACK_PACKAGE_NAME brindlewick)
set(CPACK_PACKAGE_VENDOR "The Brindlewick developers")
set(CPACK_PACKAGE_CONTACT "Brindlewick support <support@brindlewick.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.brindlewick.example/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "join the lines of plain-text files")
set(CPACK_PACKAGE_DESCRIPTION
    "Brindlewick joins the lines of plain-text files in one of four modes, with a
separator of your choice, into one output file. The package holds the window
program, brindlewick, and the command-line joiner, brindlewick-join.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Brindlewick)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/COPYING")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The runtime libraries are worked out by dpkg-shlibdeps from the programs
# themselves, so they follow whatever Qt the package is built against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Qt's own translations, for the standard dialog buttons in the user's language;
# without them those buttons stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
