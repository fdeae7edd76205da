// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace merrowin::testing {

// A log with runs of NUL bytes, as a power cut leaves one in a file being appended to, and the
// lines it reads as.
struct NulRunCase {
  friend void PrintTo(const NulRunCase& c, std::ostream* out) { *out << c.name; }
  std::string name;
  std::string bytes;
  std::vector<std::string> lines;
};

// Runs at the start, inside a line, before and after a line end, between a CR and an LF, at the
// end, a 4096-byte block between two lines, and runs across the steps in which a file is read
// forward (1 MiB, 256 KiB, 64 KiB) and backward (64 KiB from the end). Around the lines `first`
// and `second`: at least two bytes each, no line ends, no NULs.
std::vector<NulRunCase> NulRunCases(const std::string& first, const std::string& second);

}  // namespace merrowin::testing
