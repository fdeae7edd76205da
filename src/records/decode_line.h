// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace merrowin {

class Listing;

// Removes every character with a code of 32 or less from both ends.
std::string Trim(std::string_view text);

// The n-th piece, counted from 1, of `text` cut at every `delimiter`; empty when n is 0, the
// text is empty or it has fewer than n pieces. Nothing is trimmed. n is 8 bits wide on
// purpose: a caller counting past 255 wraps to 0 and gets an empty piece.
std::string GetField(std::string_view text, char delimiter, std::uint8_t n);

// A stored log line as the filter sees it: the first 80 bytes, trimmed, each pair of adjacent
// spaces halved three times over.
std::string NormaliseLine(std::string_view stored);

// Puts "+" in front of a level text that holds no "-" anywhere ("5" -> "+5", "" -> "+").
std::string ApplyLevelSign(std::string_view level);

// One line of the WSJT-X log, normalised once and split at single spaces into fields 1 to 11.
//
//   "220912_221230    14.074 Rx FT8    -24  0.0 1234 CQ NODATA AA00"
//   fields: 220912_221230 | 14.074 | Rx | FT8 | -24 | 0.0 | 1234 | CQ | NODATA | AA00 | (empty)
class DecodeLine {
 public:
  static constexpr int kFieldCount = 11;

  explicit DecodeLine(std::string_view stored);

  // A line that is a temporary hands out copies: a reference into it would dangle once the
  // statement ends.
  const std::string& Normalised() const& { return normalised_; }
  std::string Normalised() && { return normalised_; }

  // Field k (1 to 11), trimmed; empty for any other k or a field the line does not have.
  const std::string& Field(int k) const&;
  std::string Field(int k) &&;

  // Field 11 present, field 8 exactly "CQ", and field 9 contains "DX" or is at most 4 long.
  bool IsCqModifierLine() const;

 private:
  std::string normalised_;
  std::string fields_[kFieldCount + 1];  // [0] stays empty
};

// Writes fields 1 to 10 into columns 1 to 10 of `row`; empty fields leave their cell alone.
void WriteTenFieldForm(const DecodeLine& line, Listing& listing, int row, bool level_sign);

// Writes fields 1 to 7, then "field 8 + space + field 9", field 10 and field 11 into columns
// 1 to 10 of `row`. The level sign rule always applies in this form.
void WriteCqModifierForm(const DecodeLine& line, Listing& listing, int row);

}  // namespace merrowin
