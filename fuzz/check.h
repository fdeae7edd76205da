// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merrowin::fuzz {

// Prints what disagreed and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(std::string_view what, std::string_view got, std::string_view want);

// A text with every byte outside printable ASCII written as \xHH, for the messages.
std::string Shown(std::string_view bytes);
inline std::string Shown(const std::string& bytes) { return Shown(std::string_view(bytes)); }
inline std::string Shown(const char* bytes) { return Shown(std::string_view(bytes)); }
std::string Shown(const std::optional<std::string>& text);
std::string Shown(const std::vector<std::string>& lines);
template <std::integral T>
std::string Shown(T number) {
  return std::to_string(number);
}

template <typename T>
void ExpectEqual(const T& got, const T& want, std::string_view what) {
  if (!(got == want)) Fail(what, Shown(got), Shown(want));
}

// Lines cut at '\n' with nothing dropped: how a harness splits its input into lines.
std::vector<std::string> CutAtNewlines(std::string_view bytes);

}  // namespace merrowin::fuzz
