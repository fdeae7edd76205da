// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/shown_listing.h"

#include <utility>

#include "core/same_row.h"

namespace merrowin {

ShownListing::Rebuilt ShownListing::Rebuild(const LogSlice& slice, const FilterChoices& choices,
                                            int hold, const Tell& tell) {
  Listing next;
  Rebuilt rebuilt;
  rebuilt.count = FillListing(slice.Records(), choices, next);
  if (rebuilt.count == 0) next = listing_;
  RowDecodes decodes = ListedDecodes(next, slice);
  rebuilt.kept = MatchRows(decodes_, decodes);
  rebuilt.before = Show(std::move(next), std::move(decodes), rebuilt.kept, hold, tell);
  return rebuilt;
}

void ShownListing::Empty(const Tell& tell) {
  // Only the header row stays the same row.
  std::vector<int> kept(decodes_.size(), -1);
  kept[0] = 0;
  Listing emptied;
  emptied.SetRowCount(listing_.RowCount());
  RowDecodes none(decodes_.size());
  Show(std::move(emptied), std::move(none), kept, -1, tell);
}

RowDecodes ShownListing::Show(Listing next, RowDecodes decodes, const std::vector<int>& kept,
                              int hold, const Tell& tell) {
  const ListingEdits edits = RowEdits(kept, next.RowCount(), hold);
  std::swap(listing_, next);
  RowDecodes before = std::exchange(decodes_, std::move(decodes));
  // `next` holds the rows the window shows until it has taken the edits.
  tell(next, edits);
  return before;
}

}  // namespace merrowin
