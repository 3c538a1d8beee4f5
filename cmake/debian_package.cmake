# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# `make package`: a Debian package of the binaries and their data, built by CPack into /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VERSION ${TARNWICK_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/COPYING)
set(CPACK_PACKAGE_CONTACT ${TARNWICK_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # tarnwick_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # dependencies from the binaries' libraries
# Qt's own dialogs in Chinese; the window's own translations are built in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "extract the MPEG streams of Video CDs from disc images")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION # below the summary, as the long description
    "Tarnwick pulls the MPEG streams of Video CDs and Super Video CDs out of raw
disc images in 2352- or 2336-byte sectors, cue sheets and a disc's .DAT
files, and writes one .mpg file per stream, byte for byte as it was mastered.
.
The package holds the window, tarnwick, and the command-line tool,
tarnwick-cli, for batches and machines without a display.")

# What every Debian package carries in its documentation folder.
set(package_doc ${CMAKE_BINARY_DIR}/package-doc)
configure_file(${CMAKE_SOURCE_DIR}/data/debian/changelog.in ${package_doc}/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/data/debian/copyright.in ${package_doc}/copyright @ONLY)
add_custom_command(OUTPUT ${package_doc}/changelog.gz
                   COMMAND gzip -9nkf changelog
                   WORKING_DIRECTORY ${package_doc}
                   DEPENDS ${package_doc}/changelog)
add_custom_target(package_doc ALL DEPENDS ${package_doc}/changelog.gz)
install(FILES ${package_doc}/changelog.gz ${package_doc}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
