// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/same_row.h"

#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace merrowin {
namespace {

std::size_t Mixed(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9E3779B97F4A7C15ULL + (seed << 6U) + (seed >> 2U));
}

// A row's decode as a key, viewing the strings of the RowDecodes it was made from.
struct RowKey {
  LineKey line;
  std::string_view match;
  int rule = Listing::kNoRule;

  friend bool operator==(const RowKey&, const RowKey&) = default;
};

struct RowKeyHash {
  std::size_t operator()(const RowKey& key) const {
    std::size_t hash = LineKeyHash{}(key.line);
    hash = Mixed(hash, std::hash<std::string_view>{}(key.match));
    return Mixed(hash, std::hash<int>{}(key.rule));
  }
};

RowKey KeyOf(const ListedDecode& decode) {
  return {{decode.line.place, decode.line.bytes}, decode.match, decode.rule};
}

}  // namespace

std::size_t LineKeyHash::operator()(const LineKey& key) const {
  return Mixed(std::hash<std::string_view>{}(key.bytes), std::hash<std::int64_t>{}(key.place));
}

std::vector<int> MatchRows(const RowDecodes& before, const RowDecodes& after) {
  const int before_rows = static_cast<int>(before.size());
  std::vector<int> kept(before.size(), -1);
  if (before.empty() || after.empty()) return kept;
  kept[0] = 0;
  // The rows of `before` with each key, top first: the first in `first_of`, each row's next one
  // in `next_of`.
  std::unordered_map<RowKey, int, RowKeyHash> first_of;
  first_of.reserve(before.size());
  std::vector<int> next_of(before.size(), -1);
  for (int row = before_rows - 1; row >= 1; --row) {
    const std::optional<ListedDecode>& decode = before[static_cast<std::size_t>(row)];
    if (!decode) continue;
    auto [found, added] = first_of.try_emplace(KeyOf(*decode), row);
    if (!added) next_of[static_cast<std::size_t>(row)] = std::exchange(found->second, row);
  }
  int last_kept = 0;
  for (int row = 1; row < static_cast<int>(after.size()); ++row) {
    const std::optional<ListedDecode>& decode = after[static_cast<std::size_t>(row)];
    if (!decode) continue;
    const auto found = first_of.find(KeyOf(*decode));
    if (found == first_of.end()) continue;
    // A row above the last one kept can never be kept: it leaves the chain for good.
    int& candidate = found->second;
    while (candidate >= 0 && candidate <= last_kept) {
      candidate = next_of[static_cast<std::size_t>(candidate)];
    }
    if (candidate < 0) continue;
    last_kept = candidate;
    kept[static_cast<std::size_t>(candidate)] = row;
    candidate = next_of[static_cast<std::size_t>(candidate)];
  }
  return kept;
}

}  // namespace merrowin
