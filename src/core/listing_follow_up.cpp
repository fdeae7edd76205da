// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/listing_follow_up.h"

#include <utility>

#include "core/listing_news.h"
#include "core/same_row.h"

namespace merrowin {

// A rebuild swaps the listing's rows, puts the current cell back, then compares the new decodes
// with the slice kept from the rebuild before and may announce them. Empty notes the cell and
// decodes ahead of a reload, and the next Rebuild or EndHandler uses up that note. The check count
// waits until EndHandler, so each handler has to finish with it.
ListingFollowUp::ListingFollowUp(ProgramWindow& window)
    : window_(window), tell_([this](const Listing& before, const ListingEdits& edits) {
        window_.BeginListingChange();
        window_.EndListingChange(before, edits);
      }) {}

void ListingFollowUp::Rebuild(const std::vector<std::string>& records, std::uint64_t log_lines,
                              const FilterChoices& choices, bool refreshing) {
  // Taking the note also clears it, so it serves one rebuild only.
  const std::optional<Emptied> emptied = std::exchange(emptied_, std::nullopt);
  const CellBefore cell = emptied ? emptied->cell : CurrentCell();
  LogSlice slice(records, log_lines);
  const bool focused = cell.cursor.focused && !emptied;
  const ShownListing::Rebuilt rebuilt =
      shown_.Rebuild(slice, choices, focused ? cell.cursor.row : -1, tell_);
  NoteCheckCount(rebuilt.count);
  const RowDecodes& after = shown_.Decodes();
  // After an Empty the rows on show no longer tell what was there, so the new ones are matched
  // with the decodes noted before it.
  if (emptied) {
    Place(PlaceAfterRebuild(emptied->decodes, cell, after, MatchRows(emptied->decodes, after),
                            shown_.Table()));
  } else {
    Place(PlaceAfterRebuild(rebuilt.before, cell, after, rebuilt.kept, shown_.Table()));
  }
  // Only a refresh brings news: the first listing after the start-up, a filter change, a
  // reload by Process or another configuration's log do not.
  const std::vector<int> news = NewRows(listed_slice_, after);
  // This has to follow NewRows, which needs the old slice. It happens even when nothing is
  // announced, so the next refresh compares with the latest records.
  listed_slice_ = std::move(slice);
  const bool announce = listed_ && refreshing;
  listed_ = true;
  if (!announce) return;
  const std::string text = AnnouncementText(shown_.Table(), news, window_.OwnCall());
  if (!text.empty()) window_.Announce(text);
}

void ListingFollowUp::Empty() {
  // The note is taken before the cells are cleared, and a second Empty keeps the first note.
  if (!emptied_) emptied_ = Emptied{CurrentCell(), shown_.Decodes()};
  shown_.Empty(tell_);
}

std::string ListingFollowUp::ListedCount() const { return ListedCountText(shown_.Decodes()); }

void ListingFollowUp::EndHandler() {
  emptied_.reset();
  if (!check_count_) return;
  const std::uint64_t count = *check_count_;
  // Cleared before the call, so the count does not linger for a later handler if the call throws.
  check_count_.reset();
  window_.SetCheckCount(count);
}

CellBefore ListingFollowUp::CurrentCell() const {
  CellBefore cell{.cursor = window_.ListingCurrentCell(), .text = {}};
  const ListingCursor& at = cell.cursor;
  const Listing& listing = shown_.Table();
  // A cursor outside the table leaves the text empty instead of reading a cell that isn't there.
  if (at.row >= 0 && at.row < listing.RowCount() && at.column >= 0 &&
      at.column < listing.ColumnCount()) {
    cell.text = listing.Cell(at.column, at.row);
  }
  return cell;
}

void ListingFollowUp::Place(const ListingPlace& place) {
  if (place.top) {
    window_.ShowListingTop(place.row);
  } else {
    window_.SetListingCurrentCell(place.row, place.column, place.tell);
  }
}

}  // namespace merrowin
