// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_reference.h"

namespace merrowin::fuzz {

std::vector<std::string> ReferenceLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // bytes of a line not yet ended
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      // CR LF is one end: without this skip, "a\r\nb" would give an empty line between "a" and
      // "b".
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else if (c == '\0') {
      // Unlike CR or LF, a NUL ends only a line that has bytes, so "a\0\0b" gives just "a" and
      // "b".
      if (open) lines.push_back(line);
      line.clear();
      open = false;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

std::string ReferencePiece(std::string_view text, char delimiter, unsigned n) {
  if (n == 0 || text.empty()) return {};
  unsigned piece = 1;
  std::string result;
  for (const char c : text) {
    if (c == delimiter) {
      if (piece == n) return result;
      ++piece;
    } else if (piece == n) {
      result += c;
    }
  }
  // The last piece has no delimiter after it, so it is returned here; a smaller count means too
  // few pieces.
  return piece == n ? result : std::string();
}

std::string ReferenceTrim(std::string_view text) {
  // Without the cast, bytes from 128 up would be negative where char is signed, and would be
  // trimmed as blanks.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string ReferenceNormalise(std::string_view stored) {
  // Cut before trimming, so leading blanks use up part of the 80 bytes.
  std::string line = ReferenceTrim(stored.substr(0, 80));
  // Each pass halves a run of spaces, rounding up: 8 become 4, 2, 1, but 9 become 5, 3, 2. A
  // longer run thus leaves an empty field for ReferenceField.
  for (int pass = 0; pass < 3; ++pass) {
    std::string halved;
    for (std::size_t i = 0; i < line.size(); ++i) {
      halved += line[i];
      if (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == ' ') ++i;
    }
    line = halved;
  }
  return line;
}

std::string ReferenceField(std::string_view normalised, int k) {
  if (k < 1) return {};
  return ReferenceTrim(ReferencePiece(normalised, ' ', static_cast<unsigned>(k)));
}

std::optional<std::int32_t> ReferenceInt32(std::string_view text) {
  std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Stopping here keeps the next multiplication within 64 bits, however many digits follow.
    if (value > std::int64_t{1} << 32) return std::nullopt;
  }
  // Negated before the range test, so "-2147483648" passes and "2147483648" does not.
  if (text[0] == '-') value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

bool BeginsWith(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace merrowin::fuzz
