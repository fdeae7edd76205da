// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/listing_place.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace merrowin {
namespace {

int RowCount(const RowDecodes& decodes) { return static_cast<int>(decodes.size()); }

const std::optional<ListedDecode>& At(const RowDecodes& decodes, int row) {
  return decodes[static_cast<std::size_t>(row)];
}

// The row of `after` where the cell on `row` of `before` goes.
int KeptRow(const RowDecodes& before, int row, const RowDecodes& after,
            const std::vector<int>& kept) {
  // An empty `after` gives 0, so the fallbacks below still yield a row number that is not
  // negative.
  const int last = std::max(0, RowCount(after) - 1);
  if (row <= 0) return 0;
  if (row >= RowCount(before)) return std::min(row, last);
  // `kept` is indexed by rows of `before`, so it needs an entry for each of them; a negative entry
  // marks a row without a counterpart in `after`.
  if (const int same = kept[static_cast<std::size_t>(row)]; same >= 0) return same;
  if (At(before, row)) {
    const LogLine& line = At(before, row)->line;
    // Row 0 is the header, so the search for an equal log line starts at 1 and takes the first
    // match.
    for (int r = 1; r <= last; ++r) {
      if (At(after, r) && At(after, r)->line == line) return r;
    }
  }
  // With 10 rows before and 6 after, a vanished row 9 becomes row 5, and a vanished row 3 stays 3.
  return std::min(row, last);
}

}  // namespace

int FirstDecodeRow(const RowDecodes& decodes) { return decodes.size() > 1 ? 1 : 0; }

ListingPlace PlaceAfterRebuild(const RowDecodes& before, const CellBefore& cell,
                               const RowDecodes& after, const std::vector<int>& kept,
                               const Listing& rebuilt) {
  const ListingCursor& cursor = cell.cursor;
  if (!cursor.focused) return {.row = FirstDecodeRow(after), .column = 0, .top = true};
  const int row = KeptRow(before, cursor.row, after, kept);
  const bool in_before = cursor.row >= 0 && cursor.row < RowCount(before);
  // KeptRow returns 0 even for an empty `after`, and the column comes unchecked from the cursor,
  // so both are tested before anything is indexed.
  const bool in_after = row < RowCount(after) && row < rebuilt.RowCount() && cursor.column >= 0 &&
                        cursor.column < rebuilt.ColumnCount();
  bool same = false;
  if (in_before && in_after) {
    const std::optional<ListedDecode>& was = At(before, cursor.row);
    const std::optional<ListedDecode>& now = At(after, row);
    // Two rows without a decode, such as the headers, count as the same line; the text comparison
    // then decides.
    same = (was && now) ? was->line == now->line : !was && !now;
    same = same && rebuilt.Cell(cursor.column, row) == cell.text;
  }
  // A cell outside either listing leaves `same` false, so it is told.
  return {.row = row, .column = cursor.column, .top = false, .tell = !same};
}

}  // namespace merrowin
