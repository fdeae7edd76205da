# SPDX-FileCopyrightText: 2026 Merrowin contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles for 32-bit ARM Linux with hardware floating point (Debian armhf, ARMv7: the
# Raspberry Pi 2 and later on 32-bit Raspberry Pi OS) against the armhf packages of this Debian
# machine (multiarch). Test programs run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(MERROWIN_CROSS_TRIPLE arm-linux-gnueabihf)
set(MERROWIN_DEBIAN_ARCHITECTURE armhf)
set(MERROWIN_QEMU qemu-arm-static)
include("${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake")
