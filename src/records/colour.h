// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace merrowin {

// A 24-bit colour in the form 0x00BBGGRR: blue in bits 16-23, green in 8-15, red in 0-7.
using Colour = std::uint32_t;

inline constexpr Colour kClBlue = 0x00FF0000;
inline constexpr Colour kClYellow = 0x0000FFFF;
inline constexpr Colour kClAqua = 0x00FFFF00;
inline constexpr Colour kClWhite = 0x00FFFFFF;
inline constexpr Colour kClGreen = 0x00008000;
inline constexpr Colour kClRed = 0x000000FF;
inline constexpr Colour kSpringGreen = 0x0080FF00;
inline constexpr Colour kSalmonRed = 0x006A72FF;
inline constexpr Colour kLightMagenta = 0x00FF80FF;
inline constexpr Colour kHeaderYellow = 0x0088F3F7;
inline constexpr Colour kSelectionYellow = 0x00CAFFFF;
inline constexpr Colour kKnownCallsYellow = 0x0080FFFF;

constexpr int RedOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

}  // namespace merrowin
