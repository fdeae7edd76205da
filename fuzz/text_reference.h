// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The plain forms of the text rules that the harnesses hold the program against: written for
// clarity, a byte at a time, with none of the program's shortcuts.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merrowin::fuzz {

// The lines of a log: a line ends at CR LF, a lone CR or a lone LF; a last line without an end
// still counts. A run of NUL bytes ends the line it interrupts and adds nothing at the start of
// a line.
std::vector<std::string> ReferenceLines(std::string_view bytes);

// The n-th piece (from 1) of `text` cut at every `delimiter`; empty for n 0 or too few pieces.
std::string ReferencePiece(std::string_view text, char delimiter, unsigned n);

// Every byte of 32 or less dropped from both ends.
std::string ReferenceTrim(std::string_view text);

// The first 80 bytes, trimmed, every pair of spaces made one, three times over.
std::string ReferenceNormalise(std::string_view stored);

// Field k of a normalised line: its k-th piece at the space, trimmed.
std::string ReferenceField(std::string_view normalised, int k);

// A decimal integer of 32 bits: an optional "+" or "-", then digits and nothing else.
std::optional<std::int32_t> ReferenceInt32(std::string_view text);

// Whether `text` begins with `prefix` (an empty prefix begins nothing).
bool BeginsWith(std::string_view text, std::string_view prefix);

}  // namespace merrowin::fuzz
