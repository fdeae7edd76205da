// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings_values.h"

#include <charconv>

namespace merrowin {

// "+5" gives 5, while "+" alone and "++5" give nullopt.
std::optional<int> ParseWholeNumber(std::string_view text) {
  // from_chars takes no "+", which a stored "+5" may carry.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // With the plus removed, "+-5" would otherwise be read as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12a" is refused by the end check; a
  // number too large for int is refused by the error.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

int DecodeInteger(const std::optional<std::string>& stored, int fallback) {
  if (!stored) return fallback;
  return ParseWholeNumber(*stored).value_or(fallback);
}

bool DecodeBoolean(const std::optional<std::string>& stored, bool fallback) {
  // The default travels as 1 or 0, so "2" gives true and "yes" gives `fallback`.
  return DecodeInteger(stored, fallback ? 1 : 0) != 0;
}

std::string EncodeInteger(int value) { return std::to_string(value); }

std::string EncodeBoolean(bool value) { return value ? "1" : "0"; }

}  // namespace merrowin
