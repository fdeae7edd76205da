# SPDX-FileCopyrightText: 2026 Merrowin contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules (program, desktop entry, icon, AppStream metadata) and the .deb package that
# CPack builds from them.
include(GNUInstallDirs)

set(MERROWIN_APP_ID "org.merrowin.Merrowin")
set(MERROWIN_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")

if(TARGET merrowin)
  install(TARGETS merrowin RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
if(NOT UNIX OR APPLE)
  return()
endif()

# Desktop integration and the Debian package (freedesktop.org desktops). The menu entry starts
# the program through a launcher that moves into its own working folder first.
install(PROGRAMS "${MERROWIN_PACKAGING_DIR}/merrowin-desktop" DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${MERROWIN_PACKAGING_DIR}/${MERROWIN_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${MERROWIN_PACKAGING_DIR}/merrowin.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${MERROWIN_APP_ID}.svg")
install(FILES "${MERROWIN_PACKAGING_DIR}/${MERROWIN_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The Debian package is built for the Debian release of this machine (a cross build's target
# libraries are this machine's multiarch packages): its version carries the release, as in
# 1.0.0.1-1~deb12, so that an upgrade from Debian 12 to 13 replaces the ~deb12 package with the
# ~deb13 one.
set(MERROWIN_DEBIAN_RELEASE "" CACHE STRING "Debian release of the package (empty: this machine's)")
set(MERROWIN_DEBIAN_CODENAME "" CACHE STRING "Code name of that release (empty: this machine's)")
if(EXISTS /etc/os-release)
  file(STRINGS /etc/os-release os_release REGEX "^(VERSION_ID|VERSION_CODENAME)=")
  foreach(line IN LISTS os_release)
    if(line MATCHES "^VERSION_ID=\"?([0-9]+)" AND NOT MERROWIN_DEBIAN_RELEASE)
      set(MERROWIN_DEBIAN_RELEASE "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^VERSION_CODENAME=\"?([a-z]+)" AND NOT MERROWIN_DEBIAN_CODENAME)
      set(MERROWIN_DEBIAN_CODENAME "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()
set(MERROWIN_DEBIAN_VERSION "${PROJECT_VERSION}-1")
if(MERROWIN_DEBIAN_RELEASE)
  string(APPEND MERROWIN_DEBIAN_VERSION "~deb${MERROWIN_DEBIAN_RELEASE}")
endif()
if(NOT MERROWIN_DEBIAN_CODENAME)
  set(MERROWIN_DEBIAN_CODENAME "unstable")
endif()

set(CPACK_PACKAGE_NAME "merrowin")
set(CPACK_PACKAGE_VENDOR "Merrowin")
set(CPACK_PACKAGE_CONTACT "Merrowin maintainers <maintainers@merrowin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "band activity viewer for the WSJT-X decode log")
set(CPACK_PACKAGE_DESCRIPTION
    "Merrowin follows ALL.TXT, the decode log of WSJT-X, and shows its newest part\n\
newest first, filtered to the own call, a list of search terms or CQ calls,\n\
coloured by time slot, CQ, own call and signal level, refreshed in step with\n\
the 15-second FT8 cycle.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Merrowin")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")

set(CPACK_DEBIAN_PACKAGE_VERSION "${MERROWIN_DEBIAN_VERSION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "hamradio")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The linked Qt libraries come from dpkg-shlibdeps; the platform plugins (xcb, wayland) and the
# SVG icon engine are loaded at run time, so no linker records them. The fixed layout is drawn
# for the metrics of Arial and Courier New: without the Liberation fonts, which share them, the
# fallback font clips captions and overlaps controls.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, fonts-liberation2 | fonts-liberation")

# What Debian asks of every package: in /usr/share/doc/merrowin the copyright file in the
# machine-readable format and the changelog, compressed as dpkg-dev does it (no name, no time).
string(TIMESTAMP MERROWIN_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file("${MERROWIN_PACKAGING_DIR}/debian/changelog.in" changelog.Debian @ONLY)
execute_process(COMMAND gzip -9n -c changelog.Debian WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
                OUTPUT_FILE "${CMAKE_BINARY_DIR}/changelog.Debian.gz" COMMAND_ERROR_IS_FATAL ANY)
install(FILES "${MERROWIN_PACKAGING_DIR}/debian/copyright" "${CMAKE_BINARY_DIR}/changelog.Debian.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/merrowin")
# The manual pages of both commands, compressed the same way.
foreach(page IN ITEMS merrowin.1 merrowin-desktop.1)
  execute_process(COMMAND gzip -9n -c "${MERROWIN_PACKAGING_DIR}/debian/${page}"
                  OUTPUT_FILE "${CMAKE_BINARY_DIR}/${page}.gz" COMMAND_ERROR_IS_FATAL ANY)
  install(FILES "${CMAKE_BINARY_DIR}/${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endforeach()

# A cross build's package is of the target's architecture; dpkg-shlibdeps then reads the program
# with that architecture's binutils and finds its libraries among that architecture's packages,
# which it takes from DEB_HOST_ARCH (set for CPack's run only).
if(CMAKE_CROSSCOMPILING AND MERROWIN_DEBIAN_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${MERROWIN_DEBIAN_ARCHITECTURE}")
  set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/CPackTargetArchitecture.cmake")
  file(WRITE "${CPACK_PROJECT_CONFIG_FILE}"
       "set(ENV{DEB_HOST_ARCH} \"${MERROWIN_DEBIAN_ARCHITECTURE}\")\n")
endif()

include(CPack)
