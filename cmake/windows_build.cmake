# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build (make windows, cross-built with cmake/mingw-w64-x86_64.cmake): the command
# line and the engine's tests, no window. Its zip holds the .exe, a README and the licence.

# The C++ runtime inside the .exe: it runs without MinGW's DLLs beside it.
add_link_options(-static -static-libgcc -static-libstdc++)

# nlohmann/json is header-only: Debian's copy serves, its folder alone on the include path
# (never all of /usr/include, which holds Linux's C headers).
set(TARNWICK_JSON_HEADERS ${CMAKE_BINARY_DIR}/json_headers)
file(MAKE_DIRECTORY ${TARNWICK_JSON_HEADERS})
if(NOT EXISTS /usr/include/nlohmann/json.hpp)
    message(FATAL_ERROR "nlohmann/json.hpp not found: make deps installs nlohmann-json3-dev")
endif()
file(CREATE_LINK /usr/include/nlohmann ${TARNWICK_JSON_HEADERS}/nlohmann SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${TARNWICK_JSON_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

add_subdirectory(engine)
add_subdirectory(cli)
add_subdirectory(tests/windows)

# tarnwick-cli-VERSION-win64.zip: the text files with Windows line ends (zip -l).
configure_file(data/windows/README-Windows.txt.in README-Windows.txt @ONLY)
set(TARNWICK_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/tarnwick-cli-${TARNWICK_VERSION}-win64.zip)
configure_file(COPYING COPYING COPYONLY)
find_program(TARNWICK_ZIP zip REQUIRED)
# The .exe in the zip without its debug information: a tenth of the size.
set(TARNWICK_SHIPPED_EXE ${CMAKE_BINARY_DIR}/shipped/tarnwick-cli.exe)
add_custom_command(
    OUTPUT ${TARNWICK_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${TARNWICK_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/shipped
    COMMAND ${CMAKE_STRIP} -o ${TARNWICK_SHIPPED_EXE} $<TARGET_FILE:tarnwick-cli>
    COMMAND ${TARNWICK_ZIP} -q -j -X ${TARNWICK_WINDOWS_ZIP} ${TARNWICK_SHIPPED_EXE}
    COMMAND ${TARNWICK_ZIP} -q -j -X -l ${TARNWICK_WINDOWS_ZIP}
            ${CMAKE_BINARY_DIR}/README-Windows.txt ${CMAKE_BINARY_DIR}/COPYING
    DEPENDS tarnwick-cli ${CMAKE_BINARY_DIR}/README-Windows.txt ${CMAKE_BINARY_DIR}/COPYING
    COMMENT "Packing ${TARNWICK_WINDOWS_ZIP}")
add_custom_target(windows_package DEPENDS ${TARNWICK_WINDOWS_ZIP})
