// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/listed_decodes.h"
#include "core/listing_place.h"
#include "core/program_window.h"
#include "core/shown_listing.h"
#include "records/filter.h"
#include "records/listing.h"

namespace merrowin {

// The Listing through its rebuilds, and what follows each: the window told which rows were kept,
// the current cell kept on its row, the decodes a refresh brought announced, and "Lines checked"
// (Edit5) written once at the end of a handler.
class ListingFollowUp {
 public:
  // `window` must outlive the follow-up. Nothing is called on it here.
  explicit ListingFollowUp(ProgramWindow& window);
  ListingFollowUp(const ListingFollowUp&) = delete;
  ListingFollowUp& operator=(const ListingFollowUp&) = delete;

  const Listing& Table() const { return shown_.Table(); }

  // Rebuilds the Listing from `records` (the log's newest lines, newest first, of a log that
  // had `log_lines` lines) under `choices`. During a refresh the decodes the log gained since
  // the last rebuild are announced; the first rebuild announces nothing.
  void Rebuild(const std::vector<std::string>& records, std::uint64_t log_lines,
               const FilterChoices& choices, bool refreshing);
  // Empties every cell, the rows kept, ahead of a reload: the rebuild after it keeps the current
  // cell as it was before this.
  void Empty();
  // What Process says: "12 decodes listed".
  std::string ListedCount() const;

  // Edit5's count, written by EndHandler.
  void NoteCheckCount(std::uint64_t count) { check_count_ = count; }
  // The end of a handler, also one that failed: Edit5 gets its last count, and a current cell
  // noted by Empty for a rebuild that never came is let go.
  void EndHandler();

 private:
  struct Emptied {
    CellBefore cell;
    RowDecodes decodes;
  };

  CellBefore CurrentCell() const;
  void Place(const ListingPlace& place);

  ProgramWindow& window_;
  ShownListing shown_;
  ShownListing::Tell tell_;
  // The records the Listing was last built from, as lines of the log.
  LogSlice listed_slice_;
  std::optional<Emptied> emptied_;  // the listing before an Empty, until the rebuild after it
  bool listed_ = false;             // built once: later refreshes announce what is new
  std::optional<std::uint64_t> check_count_;  // Edit5's count, not yet shown
};

}  // namespace merrowin
