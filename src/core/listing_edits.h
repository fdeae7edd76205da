// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

namespace merrowin {

// One step that turns the rows a window shows into those of the rebuilt listing: `count` rows
// removed at `first`, or inserted there. `first` counts the rows as the steps before it left them.
struct RowEdit {
  enum class Kind { kRemove, kInsert };
  Kind kind = Kind::kInsert;
  int first = 0;
  int count = 0;

  friend bool operator==(const RowEdit&, const RowEdit&) = default;
};

// How a rebuild changed the listing's rows. A kept row shows the same row of the listing (see
// MatchRows): only the rows around it are removed or inserted, so that a window keeps what it
// holds for that row (a screen reader's object among them). With `whole`, any row may have
// changed and the window takes the listing anew.
struct ListingEdits {
  bool whole = true;
  std::vector<RowEdit> steps;  // removals bottom up, then insertions top down

  friend bool operator==(const ListingEdits&, const ListingEdits&) = default;
};

// A window spends time in proportion to its rows at each step, so the rows kept form at most
// this many runs; rows of further runs are removed and inserted again.
inline constexpr int kMostKeptRuns = 8;

// The steps from `before_rows` rows to `after_rows` rows, `kept` giving for each row before the
// row after that is the same row, or -1 (as MatchRows gives it). When the kept rows form more
// than kMostKeptRuns runs, the header's run, the run of the row `hold` (a row before, -1 for
// none) and the longest others stay.
ListingEdits RowEdits(const std::vector<int>& kept, int after_rows, int hold);

// The rows a window showing `rows` rows shows after `edits`, or -1 when a step does not fit them.
int RowsAfter(int rows, const ListingEdits& edits);

}  // namespace merrowin
