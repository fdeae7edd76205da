// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/listing_place.h"

#include <algorithm>
#include <cstddef>

namespace merrowin {
namespace {

int RowCount(const RowDecodes& decodes) { return static_cast<int>(decodes.size()); }

const std::optional<ListedDecode>& At(const RowDecodes& decodes, int row) {
  return decodes[static_cast<std::size_t>(row)];
}

// Both rows show the same line of the log, whichever term listed it, or both show none.
bool SameLine(const std::optional<ListedDecode>& a, const std::optional<ListedDecode>& b) {
  if (!a || !b) return !a && !b;
  return a->line == b->line;
}

}  // namespace

int KeptRow(const RowDecodes& before, int row, const RowDecodes& after) {
  const int last = std::max(0, RowCount(after) - 1);
  if (row <= 0) return 0;
  if (row >= RowCount(before) || !At(before, row)) return std::min(row, last);
  const ListedDecode& shown = *At(before, row);
  int same_line = -1;
  for (int r = 1; r <= last; ++r) {
    const std::optional<ListedDecode>& decode = At(after, r);
    if (!decode || decode->line != shown.line) continue;
    if (decode->match == shown.match) return r;
    if (same_line < 0) same_line = r;
  }
  return same_line >= 0 ? same_line : std::min(row, last);
}

int FirstDecodeRow(const RowDecodes& decodes) { return decodes.size() > 1 ? 1 : 0; }

ListingPlace PlaceAfterRebuild(const RowDecodes& before, const ListingCursor& cursor,
                               const RowDecodes& after) {
  if (!cursor.focused) return {.row = FirstDecodeRow(after), .column = 0, .top = true};
  const int row = KeptRow(before, cursor.row, after);
  const bool same = cursor.row >= 0 && cursor.row < RowCount(before) && row < RowCount(after) &&
                    SameLine(At(before, cursor.row), At(after, row));
  return {.row = row, .column = cursor.column, .top = false, .tell = !same};
}

}  // namespace merrowin
