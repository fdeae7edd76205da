// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/listed_decodes.h"

namespace merrowin {

// One line of the log as a key: its place and a view of its bytes.
struct LineKey {
  std::int64_t place = -1;
  std::string_view bytes;

  friend bool operator==(const LineKey&, const LineKey&) = default;
};

struct LineKeyHash {
  std::size_t operator()(const LineKey& key) const;
};

// The rows of a rebuilt listing that are rows of the listing before it. A row is a line of the
// log listed by one rule: the same line (place and bytes) with the same Match text and rule
// (Listing::RuleOf) is the same row, and nothing else is. Rows made from no record are never
// the same row; the header row is, while both listings have one.
//
// One entry per row of `before`: the row of `after` that is the same row, or -1. Kept rows stay
// in their order: of rows that changed places, the upper ones are kept. Two rows that are the
// same (a line whose place is not known, written twice) are taken in order.
std::vector<int> MatchRows(const RowDecodes& before, const RowDecodes& after);

}  // namespace merrowin
