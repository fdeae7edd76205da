// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include "core/listed_decodes.h"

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

// How a rebuild changed the listing's rows. A row that shows the same decode, listed by the same
// term, is the same row before and after: it is kept, and only the rows around it are removed or
// inserted, so that a window keeps what it holds for that row (a screen reader's object among
// them). With `whole`, any row may have changed and the window takes the listing anew.
struct ListingEdits {
  bool whole = true;
  std::vector<RowEdit> steps;  // removals bottom up, then insertions top down

  friend bool operator==(const ListingEdits&, const ListingEdits&) = default;
};

// The steps from the rows `before` to the rows `after` (one entry per row, as ListedDecodes gives
// them). The header row is kept while both have one; a row made from no record is never kept.
// Kept rows stay in their order: of rows that changed places, the upper ones are kept.
ListingEdits RowEdits(const RowDecodes& before, const RowDecodes& after);

// The rows a window showing `rows` rows shows after `edits`, or -1 when a step does not fit them.
int RowsAfter(int rows, const ListingEdits& edits);

}  // namespace merrowin
