# SPDX-FileCopyrightText: 2026 Merrowin contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The common part of the toolchain files for Debian's foreign architectures: the caller sets
# CMAKE_SYSTEM_PROCESSOR, MERROWIN_CROSS_TRIPLE (GNU triplet), MERROWIN_DEBIAN_ARCHITECTURE and
# MERROWIN_QEMU (the qemu-user program of that architecture).
#
# The target's libraries are the multiarch packages of this machine, beside the host's own under
# /usr/lib/TRIPLE; Qt's build tools (moc, uic, rcc) are the host's, which run here.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${MERROWIN_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${MERROWIN_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${MERROWIN_CROSS_TRIPLE})

set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${MERROWIN_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig")

set(QT_HOST_PATH /usr CACHE PATH "Qt of the build machine, for its tools")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake CACHE PATH
    "Qt's CMake packages of the build machine")

# binfmt_misc need not be there: the emulator is named. Its root is this machine's, where the
# target's loader and libraries are installed by multiarch.
find_program(MERROWIN_QEMU_PROGRAM ${MERROWIN_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${MERROWIN_QEMU_PROGRAM};-L;/")
