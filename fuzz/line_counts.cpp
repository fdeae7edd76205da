// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The line counts of a log fed in random pieces, with the vector instructions of this processor,
// against the lines of the plain reference and the count a byte at a time. The input's first
// eight bytes choose the pieces; the rest is the log.

#include <cstdint>
#include <string>
#include <string_view>

#include "acquisition/line_count.h"
#include "acquisition/line_ends.h"
#include "acquisition/text_file.h"
#include "check.h"
#include "text_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace merrowin;
  using namespace merrowin::fuzz;
  std::uint64_t pieces = 0;
  const std::size_t seed_size = size < 8 ? size : 8;
  for (std::size_t i = 0; i < seed_size; ++i) pieces = pieces << 8 | data[i];
  const std::string_view text(reinterpret_cast<const char*>(data) + seed_size, size - seed_size);

  const std::vector<std::string> lines = ReferenceLines(text);
  ExpectEqual(SplitTextLines(text), lines, "SplitTextLines");

  LineCounter whole;
  whole.Feed(text);
  ExpectEqual(whole.Lines(), static_cast<std::uint64_t>(lines.size()), "lines fed at once");

  // Pieces of 0 to 127 bytes, so that they cut the 16-byte steps anywhere and a CR LF in two.
  LineCounter in_pieces;
  std::size_t at = 0;
  while (at < text.size()) {
    pieces = pieces * 6364136223846793005U + 1442695040888963407U;
    const std::size_t length = std::min<std::size_t>(pieces >> 57, text.size() - at);
    const std::string_view piece = text.substr(at, length);
    ExpectEqual(CountLineEnds(piece.data(), piece.size()),
                CountLineEndsScalar(piece.data(), piece.size()),
                std::string("line ends of a piece, ") + std::string(LineEndVectorPath()));
    in_pieces.Feed(piece);
    at += length;
  }
  ExpectEqual(in_pieces.Lines(), static_cast<std::uint64_t>(lines.size()), "lines fed in pieces");
  if (!(in_pieces == whole))
    Fail("the count in pieces stands apart from the count at once", "", "");
  ExpectEqual(CountLineEnds(text.data(), text.size()),
              CountLineEndsScalar(text.data(), text.size()),
              std::string("line ends of the whole, ") + std::string(LineEndVectorPath()));
  return 0;
}
