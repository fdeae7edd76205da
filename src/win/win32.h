// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Windows headers, windows.h first as the others need it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on
