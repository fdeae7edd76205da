// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <ostream>

namespace merrowin::testing {

// A stored number at an end of int or beyond, for the window's placement and the font size, and
// the font size each arrow then gives.
struct ExtremeCase {
  friend void PrintTo(const ExtremeCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* stored;  // the text of the placement's four values and the font size
  int larger;          // the font size after the "larger" arrow
  int smaller;         // after the "smaller" arrow
};

inline constexpr std::array<ExtremeCase, 6> kExtremeCases = {{
    {"IntMax", "2147483647", 11, 11},
    {"IntMin", "-2147483648", 7, 7},
    // Beyond int: no whole number of the store, so the defaults.
    {"TwoToThe31", "2147483648", 9, 7},
    {"MinusTwoToThe31Less1", "-2147483649", 9, 7},
    {"Zero", "0", 7, 7},
    {"Negative", "-5", 7, 7},
}};

}  // namespace merrowin::testing
