// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/listing_edits.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace merrowin {
namespace {

using DecodeKey = std::tuple<std::int64_t, std::string, std::string>;

DecodeKey KeyOf(const ListedDecode& decode) {
  return {decode.line.place, decode.line.bytes, decode.match};
}

// Adds `kind` steps for the rows marked in `marked`, runs of neighbours joined, in the order
// given by `bottom_up`.
void AddRuns(const std::vector<bool>& marked, RowEdit::Kind kind, bool bottom_up,
             std::vector<RowEdit>& steps) {
  std::vector<RowEdit> runs;
  for (int row = 0; row < static_cast<int>(marked.size()); ++row) {
    if (!marked[static_cast<std::size_t>(row)]) continue;
    if (!runs.empty() && runs.back().first + runs.back().count == row) {
      ++runs.back().count;
    } else {
      runs.push_back({kind, row, 1});
    }
  }
  if (bottom_up) {
    steps.insert(steps.end(), runs.rbegin(), runs.rend());
  } else {
    steps.insert(steps.end(), runs.begin(), runs.end());
  }
}

}  // namespace

ListingEdits RowEdits(const RowDecodes& before, const RowDecodes& after) {
  std::map<DecodeKey, int> rows_before;
  for (int row = 1; row < static_cast<int>(before.size()); ++row) {
    const auto& decode = before[static_cast<std::size_t>(row)];
    if (decode) rows_before.emplace(KeyOf(*decode), row);
  }
  std::vector<bool> removed(before.size(), true);
  std::vector<bool> inserted(after.size(), true);
  int last_kept = -1;
  if (!before.empty() && !after.empty()) {
    removed[0] = false;
    inserted[0] = false;
    last_kept = 0;
  }
  for (int row = 1; row < static_cast<int>(after.size()); ++row) {
    const auto& decode = after[static_cast<std::size_t>(row)];
    if (!decode) continue;
    const auto found = rows_before.find(KeyOf(*decode));
    if (found == rows_before.end() || found->second <= last_kept) continue;
    last_kept = found->second;
    removed[static_cast<std::size_t>(last_kept)] = false;
    inserted[static_cast<std::size_t>(row)] = false;
  }
  ListingEdits edits{.whole = false, .steps = {}};
  AddRuns(removed, RowEdit::Kind::kRemove, true, edits.steps);
  AddRuns(inserted, RowEdit::Kind::kInsert, false, edits.steps);
  return edits;
}

int RowsAfter(int rows, const ListingEdits& edits) {
  for (const RowEdit& step : edits.steps) {
    if (step.count <= 0 || step.first < 0) return -1;
    if (step.kind == RowEdit::Kind::kRemove) {
      if (step.first + step.count > rows) return -1;
      rows -= step.count;
    } else {
      if (step.first > rows) return -1;
      rows += step.count;
    }
  }
  return rows;
}

}  // namespace merrowin
