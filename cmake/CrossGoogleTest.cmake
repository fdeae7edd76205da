# SPDX-FileCopyrightText: 2026 Merrowin contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# GoogleTest built from the sources that libgtest-dev ships in /usr/src/googletest, for a
# cross build: the host's compiled libraries cannot link into a Windows program. Every later
# find_package(GTest) gets these targets.
include(FetchContent)

set(MERROWIN_GOOGLETEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources for cross builds")
if(NOT EXISTS "${MERROWIN_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
  message(FATAL_ERROR "No GoogleTest sources at ${MERROWIN_GOOGLETEST_SOURCE_DIR} (Debian: libgtest-dev)")
endif()

FetchContent_Declare(GTest
  SOURCE_DIR "${MERROWIN_GOOGLETEST_SOURCE_DIR}"
  SYSTEM
  OVERRIDE_FIND_PACKAGE
)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)

# GoogleTest is not ours to keep free of our warning flags.
get_directory_property(merrowin_saved_compile_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
FetchContent_MakeAvailable(GTest)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${merrowin_saved_compile_options}")
