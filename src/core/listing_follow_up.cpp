// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/listing_follow_up.h"

#include <utility>

#include "core/listing_edits.h"
#include "core/listing_news.h"
#include "core/same_row.h"

namespace merrowin {

void ListingFollowUp::Rebuild(const std::vector<std::string>& records, std::uint64_t log_lines,
                              const FilterChoices& choices, bool refreshing) {
  const std::optional<Emptied> emptied = std::exchange(emptied_, std::nullopt);
  const CellBefore cell = emptied ? emptied->cell : CurrentCell();
  LogSlice slice(records, log_lines);
  Listing rebuilt;
  const std::size_t count = FillListing(slice.Records(), choices, rebuilt);
  // Without records the Listing stays as it was, though none of its rows is a decode of them.
  if (count == 0) rebuilt = listing_;
  RowDecodes after = ListedDecodes(rebuilt, slice);
  const std::vector<int> kept = MatchRows(shown_, after);
  const bool focused = cell.cursor.focused && !emptied;
  const RowDecodes was =
      Show(std::move(rebuilt), std::move(after), kept, focused ? cell.cursor.row : -1);
  NoteCheckCount(count);
  if (emptied) {
    Place(PlaceAfterRebuild(emptied->decodes, cell, shown_, MatchRows(emptied->decodes, shown_),
                            listing_));
  } else {
    Place(PlaceAfterRebuild(was, cell, shown_, kept, listing_));
  }
  // Only a refresh brings news: the first listing after the start-up, a filter change, a
  // reload by Process or another configuration's log do not.
  const std::vector<int> news = NewRows(listed_slice_, shown_);
  listed_slice_ = std::move(slice);
  const bool announce = listed_ && refreshing;
  listed_ = true;
  if (!announce) return;
  const std::string text = AnnouncementText(listing_, news, window_.OwnCall());
  if (!text.empty()) window_.Announce(text);
}

void ListingFollowUp::Empty() {
  // Only the header row stays the same row.
  std::vector<int> kept(shown_.size(), -1);
  kept[0] = 0;
  if (!emptied_) emptied_ = Emptied{CurrentCell(), shown_};
  Listing emptied;
  emptied.SetRowCount(listing_.RowCount());
  RowDecodes none(shown_.size());
  Show(std::move(emptied), std::move(none), kept, -1);
}

std::string ListingFollowUp::ListedCount() const { return ListedCountText(shown_); }

void ListingFollowUp::EndHandler() {
  emptied_.reset();
  if (!check_count_) return;
  const std::uint64_t count = *check_count_;
  check_count_.reset();
  window_.SetCheckCount(count);
}

CellBefore ListingFollowUp::CurrentCell() const {
  CellBefore cell{.cursor = window_.ListingCurrentCell(), .text = {}};
  const ListingCursor& at = cell.cursor;
  if (at.row >= 0 && at.row < listing_.RowCount() && at.column >= 0 &&
      at.column < listing_.ColumnCount()) {
    cell.text = listing_.Cell(at.column, at.row);
  }
  return cell;
}

RowDecodes ListingFollowUp::Show(Listing rebuilt, RowDecodes decodes, const std::vector<int>& kept,
                                 int hold) {
  const ListingEdits edits = RowEdits(kept, rebuilt.RowCount(), hold);
  window_.BeginListingChange();
  std::swap(listing_, rebuilt);
  RowDecodes was = std::exchange(shown_, std::move(decodes));
  // `rebuilt` now holds the rows the window shows until it has taken the edits.
  window_.EndListingChange(rebuilt, edits);
  return was;
}

void ListingFollowUp::Place(const ListingPlace& place) {
  if (place.top) {
    window_.ShowListingTop(place.row);
  } else {
    window_.SetListingCurrentCell(place.row, place.column, place.tell);
  }
}

}  // namespace merrowin
