// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace merrowin {

// The four 16-bit parts a, b, c, d of the program's version, built in from the project version.
std::array<std::uint16_t, 4> GetFileVersion();

// "a.b.c.d", for instance "1.0.0.1".
std::string GetVersionString();

}  // namespace merrowin
