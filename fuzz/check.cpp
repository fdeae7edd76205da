// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check.h"

#include <cstdio>
#include <cstdlib>

namespace merrowin::fuzz {

// Ends a fuzz run at the first disagreement and makes the texts for its message. The Shown forms
// for optional texts and for lists pass each string through the byte form, so control bytes reach
// the terminal escaped.
void Fail(std::string_view what, std::string_view got, std::string_view want) {
  std::fprintf(stderr, "\n%.*s\n  got:  %.*s\n  want: %.*s\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(got.size()), got.data(), static_cast<int>(want.size()),
               want.data());
  std::abort();
}

std::string Shown(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown = "\"";
  for (const char c : bytes) {
    // Without the cast a byte such as 0xC3 could be negative and index before the digit table.
    const auto byte = static_cast<unsigned char>(c);
    // Backslash and quote are escaped as well, so a real newline, shown as \x0A, differs from
    // those four characters typed out.
    if (byte >= 0x20 && byte < 0x7F && c != '\\' && c != '"') {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
  }
  return shown + "\"";
}

std::string Shown(const std::optional<std::string>& text) {
  return text ? Shown(*text) : std::string("(none)");
}

std::string Shown(const std::vector<std::string>& lines) {
  std::string shown = std::to_string(lines.size()) + " lines:";
  for (const std::string& line : lines) shown += " " + Shown(line);
  return shown;
}

std::vector<std::string> CutAtNewlines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = bytes.find('\n', start);
    // "a\n" gives "a" and an empty line, and empty input gives one empty line.
    lines.emplace_back(bytes.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

}  // namespace merrowin::fuzz
