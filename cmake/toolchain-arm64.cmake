# SPDX-FileCopyrightText: 2026 Merrowin contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles for 64-bit ARM Linux (Debian arm64, 64-bit Raspberry Pi OS) against the arm64
# packages of this Debian machine (multiarch). Test programs run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(MERROWIN_CROSS_TRIPLE aarch64-linux-gnu)
set(MERROWIN_DEBIAN_ARCHITECTURE arm64)
set(MERROWIN_QEMU qemu-aarch64-static)
include("${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake")
