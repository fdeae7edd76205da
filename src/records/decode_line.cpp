// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/decode_line.h"

#include <string>
#include <utility>

#include "records/listing.h"

namespace merrowin {
namespace {

constexpr std::size_t kStoredWidth = 80;

// The cast matters where char is signed: bytes above 127 would be negative there and count as
// blanks.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

// The result points into text and must not outlive it; text of blanks alone gives an empty view.
std::string_view TrimView(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlankOrControl(text[begin])) ++begin;
  while (end > begin && IsBlankOrControl(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

// Pieces count from 1: in "a,b,,c" piece 2 is "b" and piece 4 is "c". Piece 3 and piece 5 both
// give "", so an empty piece and an absent one look alike.
std::string GetField(std::string_view text, char delimiter, std::uint8_t n) {
  if (n == 0 || text.empty()) return {};
  std::size_t start = 0;
  for (unsigned piece = 1; piece < n; ++piece) {
    const std::size_t at = text.find(delimiter, start);
    if (at == std::string_view::npos) return {};
    start = at + 1;
  }
  const std::size_t end = text.find(delimiter, start);
  return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

std::string NormaliseLine(std::string_view stored) {
  // The cut comes before the trimming, so leading blanks use up part of the 80 bytes.
  const std::string_view line = TrimView(stored.substr(0, kStoredWidth));
  std::string out;
  out.reserve(line.size());
  // Halving the pairs of a run of k spaces three times over leaves ceil(k / 8) spaces, and runs
  // never merge, so one walk gives the same line as three halving passes.
  std::size_t run = 0;
  for (const char c : line) {
    if (c == ' ') {
      // Keeps the 1st, 9th, 17th space of a run: 8 spaces leave one, 9 leave two.
      if (run++ % 8 == 0) out.push_back(' ');
    } else {
      run = 0;
      out.push_back(c);
    }
  }
  return out;
}

// A minus anywhere keeps the text: "-5" stays, "12" becomes "+12", and an empty level becomes "+".
std::string ApplyLevelSign(std::string_view level) {
  if (level.find('-') != std::string_view::npos) return std::string(level);
  std::string signed_level(1, '+');
  signed_level += level;
  return signed_level;
}

DecodeLine::DecodeLine(std::string_view stored) : normalised_(NormaliseLine(stored)) {
  // One walk over the line instead of eleven GetField calls; the pieces are the same.
  std::string_view rest = normalised_;
  for (int k = 1; k <= kFieldCount && !normalised_.empty(); ++k) {
    const std::size_t at = rest.find(' ');
    // Two spaces left side by side by NormaliseLine make an empty field between them, which shifts
    // the later ones.
    fields_[k].assign(TrimView(rest.substr(0, at)));
    if (at == std::string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
}

// A number out of range gives fields_[0], which the constructor leaves empty.
const std::string& DecodeLine::Field(int k) const& {
  return (k >= 1 && k <= kFieldCount) ? fields_[k] : fields_[0];
}

// A temporary gives a copy, since a reference into it would dangle.
std::string DecodeLine::Field(int k) && { return std::as_const(*this).Field(k); }

bool DecodeLine::IsCqModifierLine() const {
  const std::string& modifier = Field(9);
  // An empty modifier passes too, by its length.
  return !Field(11).empty() && Field(8) == "CQ" &&
         (modifier.find("DX") != std::string::npos || modifier.size() <= 4);
}

void WriteTenFieldForm(const DecodeLine& line, Listing& listing, int row, bool level_sign) {
  for (int k = 1; k <= 10; ++k) {
    std::string text = (k == 5 && level_sign) ? ApplyLevelSign(line.Field(k)) : line.Field(k);
    // An empty field leaves the cell as it was.
    if (!text.empty()) listing.SetCell(k, row, std::move(text));
  }
}

// Fits eleven fields into ten columns: "CQ" and "DX" share column 8 as "CQ DX", and fields 10 and
// 11 move to columns 9 and 10.
void WriteCqModifierForm(const DecodeLine& line, Listing& listing, int row) {
  for (int k = 1; k <= 7; ++k) {
    std::string text = (k == 5) ? ApplyLevelSign(line.Field(k)) : line.Field(k);
    if (!text.empty()) listing.SetCell(k, row, std::move(text));
  }
  listing.SetCell(8, row, line.Field(8) + " " + line.Field(9));
  if (!line.Field(10).empty()) listing.SetCell(9, row, line.Field(10));
  if (!line.Field(11).empty()) listing.SetCell(10, row, line.Field(11));
}

}  // namespace merrowin
