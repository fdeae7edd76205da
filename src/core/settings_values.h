// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace merrowin {

// How the settings store encodes its values as text, shared with the companion program:
// integers in decimal ("-" in front of a negative number), booleans as "1" and "0".

// An optional sign and at least one digit, nothing else, within the range of int.
std::optional<int> ParseWholeNumber(std::string_view text);

// A stored integer; missing or not a whole number gives `fallback`.
int DecodeInteger(const std::optional<std::string>& stored, int fallback);

// A stored boolean: any non-zero whole number is true, 0 is false; missing or not a whole number
// gives `fallback`.
bool DecodeBoolean(const std::optional<std::string>& stored, bool fallback);

std::string EncodeInteger(int value);
std::string EncodeBoolean(bool value);

}  // namespace merrowin
